// The off-screen frame's queued blits, drawn band by band, against the same blits drawn one by one on
// the whole frame: the same pixels bit for bit, whatever the band height, with and without an opaque
// cover; and the renderer keeps the order of its blits and text across a frame.
#include "platform/render/blit_queue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "platform/render/font.h"
#include "platform/render/renderer.h"
#include "render_test_util.h"

namespace orv {
namespace {

std::uint32_t Premul(int a, int r, int g, int b) {
  return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r * a / 255) << 16 |
         static_cast<std::uint32_t>(g * a / 255) << 8 | static_cast<std::uint32_t>(b * a / 255);
}

// An image of `w` x `h` with clear margins, a glowing rim and an opaque middle where `solidMiddle`,
// random partial alpha everywhere else: the rows meet every kind of run.
PremulImage MakeImage(std::mt19937& gen, int w, int h, bool solidMiddle) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
      const int a = edge < 2 ? 0 : (solidMiddle && edge > 5) ? 255 : byte(gen);
      px[static_cast<size_t>(y) * w + x] = Premul(a, byte(gen), byte(gen), byte(gen));
    }
  return PremulImage::FromPremultiplied(px.data(), w, w, h);
}

TEST(BlitQueue, BandsGiveTheSamePixelsAsBlitsDrawnOneByOne) {
  std::mt19937 gen(5);
  constexpr int kW = 203, kH = 157;  // no band height divides it
  const PremulImage glow = MakeImage(gen, 61, 47, true), haze = MakeImage(gen, 33, 90, false);
  // Opaque and wider than the frame: it covers every band it spans.
  std::vector<std::uint32_t> wall(static_cast<size_t>(kW + 20) * 70, Premul(255, 40, 90, 200));
  const PremulImage backdrop = PremulImage::FromPremultiplied(wall.data(), kW + 20, kW + 20, 70);
  // As wide, opaque but for a see-through strip near one end that lands inside the frame: no cover.
  auto rimmed = [&](bool left) {
    std::vector<std::uint32_t> px(wall);
    for (int y = 0; y < 70; ++y)
      for (int x = 0; x < 15; ++x) px[static_cast<size_t>(y) * (kW + 20) + (left ? x : kW + 19 - x)] = Premul(120, 200, 40, 40);
    return PremulImage::FromPremultiplied(px.data(), kW + 20, kW + 20, 70);
  };
  const PremulImage leftRim = rimmed(true), rightRim = rimmed(false);
  const PremulImage mirrored = glow.MirroredX();
  std::uniform_int_distribution<int> px(-60, kW + 10), py(-60, kH + 10), byte(0, 255);
  const Rgba8 mods[] = {{255, 255, 255, 255}, {255, 90, 30, 255}, {255, 255, 255, 120}, {0, 0, 0, 0}};

  struct Case {
    const char* name;
    bool clearFirst, backdropFirst;
  };
  for (const Case& c : {Case{"over what is there", false, false}, Case{"cleared", true, false},
                        Case{"under an opaque backdrop", true, true}}) {
    BlitQueue queue;
    std::vector<std::function<void(const BlitTarget&)>> direct;
    auto add = [&](auto&& enqueue, auto&& draw) {
      enqueue();
      direct.push_back(draw);
    };
    if (c.clearFirst) {
      add([&] { queue.Clear({20, 30, 40, 255}); },
          [](const BlitTarget& t) { FillOver(t, 0, 0, t.width, t.height, {20, 30, 40, 255}); });
    }
    if (c.backdropFirst) {
      add([&] { queue.Blit(backdrop, -10, 40, false, mods[1]); },
          [&](const BlitTarget& t) { BlitOver(t, backdrop, -10, 40, false, mods[1]); });
      // As wide, but see-through: these must not hide what is under them.
      add([&] { queue.Blit(backdrop, -10, 80, true, mods[2]); },
          [&](const BlitTarget& t) { BlitOver(t, backdrop, -10, 80, true, mods[2]); });
      add([&] { queue.Fill(-5, 0, kW + 10, 30, {200, 10, 10, 90}); },
          [&](const BlitTarget& t) { FillOver(t, -5, 0, kW + 10, 30, {200, 10, 10, 90}); });
      add([&] { queue.Blit(leftRim, -5, 10, false, mods[0]); },
          [&](const BlitTarget& t) { BlitOver(t, leftRim, -5, 10, false, mods[0]); });
      add([&] { queue.Blit(rightRim, -15, 90, true, mods[1]); },
          [&](const BlitTarget& t) { BlitOver(t, rightRim, -15, 90, true, mods[1]); });
    }
    for (int i = 0; i < 60; ++i) {
      const int x = px(gen), y = py(gen);
      const Rgba8 m = mods[i % 4];
      const bool flip = i % 3 == 0;
      const PremulImage& img = i % 5 == 0 ? haze : i % 2 ? mirrored : glow;
      switch (i % 4) {
        case 0:
        case 1:
          add([&] { queue.Blit(img, x, y, flip, m); }, [&img, x, y, flip, m](const BlitTarget& t) {
            BlitOver(t, img, x, y, flip, m);
          });
          break;
        case 2: {
          const float turn = 0.3f + i * 0.7f, s = 0.6f + (i % 7) * 0.25f;
          const ImagePlacement at{std::cos(turn) * s, std::sin(turn) * s, static_cast<float>(x),
                                  -std::sin(turn) * s, std::cos(turn) * s, static_cast<float>(y) + 0.37f};
          add([&] { queue.Placed(img, at, m); }, [&img, at, m](const BlitTarget& t) { BlitPlaced(t, img, at, m); });
          break;
        }
        default: {
          const Rgba8 fill{static_cast<std::uint8_t>(byte(gen)), 80, 160, static_cast<std::uint8_t>(i % 8 ? 140 : 255)};
          const int w = i % 8 ? 40 : kW + 30;  // some opaque fills span the frame: they cover
          add([&] { queue.Fill(x - (i % 8 ? 0 : 100), y, w, 25, fill); },
              [x, y, w, fill, i](const BlitTarget& t) { FillOver(t, x - (i % 8 ? 0 : 100), y, w, 25, fill); });
          break;
        }
      }
    }
    // What was on the frame before, as the frame of another draw would leave it.
    std::vector<std::uint32_t> before(static_cast<size_t>(kW) * kH);
    for (auto& p : before) p = 0xff000000u | static_cast<std::uint32_t>(byte(gen) * 0x010101);
    std::vector<std::uint32_t> want = before;
    for (auto& draw : direct) draw({want.data(), kW, kW, kH, 0});
    for (int bandRows : {1, 7, 32, 400}) {
      BlitQueue copy = queue;  // Flush empties the queue it draws
      std::vector<std::uint32_t> got = before;
      copy.Flush({got.data(), kW, kW, kH, 0}, bandRows);
      EXPECT_TRUE(copy.empty());
      int differing = 0;
      for (size_t i = 0; i < got.size(); ++i) differing += got[i] != want[i];
      EXPECT_EQ(differing, 0) << c.name << ", bands of " << bandRows << " rows";
    }
  }
}

// Frame after frame into the same frame, a queue keeps what did not change and draws again only
// where blits moved, came, went, changed colour or image. Each frame must be what a fresh queue draws
// on a frame of noise, bit for bit: a backdrop that drifts now and then, sprites that move, fade,
// appear and go, a fill that slides, a placed blit on some frames, an image made anew with the same
// pixels, and frames that change nothing.
TEST(BlitQueue, AKeptFrameIsTheFrameAFreshDrawGives) {
  std::mt19937 gen(17);
  constexpr int kW = 211, kH = 149;
  std::uniform_int_distribution<int> byte(0, 255);
  const PremulImage glow = MakeImage(gen, 41, 37, true), haze = MakeImage(gen, 23, 60, false);
  std::vector<std::uint32_t> wall(static_cast<size_t>(kW + 40) * 90);
  for (size_t i = 0; i < wall.size(); ++i) wall[i] = Premul(255, 40 + static_cast<int>(i / (kW + 40)), 90, 200);
  const PremulImage backdrop = PremulImage::FromPremultiplied(wall.data(), kW + 40, kW + 40, 90);
  const PremulImage glowAgain = MakeImage(gen, 41, 37, true);  // another image for one sprite now and then
  std::vector<std::uint32_t> solid(9 * 9, Premul(255, 250, 250, 20));
  const PremulImage block = PremulImage::FromPremultiplied(solid.data(), 9, 9, 9);  // opaque to its edges

  struct Sprite {
    const PremulImage* image;
    int x, y, dx, dy;
    Rgba8 modulate;
  };
  std::vector<Sprite> sprites;
  for (int i = 0; i < 14; ++i)
    sprites.push_back({i % 3 ? &glow : &haze, byte(gen) % kW - 20, byte(gen) % kH - 20, i % 4 == 0 ? 0 : i % 3 - 1,
                       i % 5 == 0 ? 1 : 0, i % 4 == 1 ? Rgba8{255, 200, 90, 255} : Rgba8{}});

  // Frames 9 to 11 are the same frame: nothing moves.
  auto frameOf = [&](BlitQueue& q, int frame) {
    const int f = frame >= 9 && frame <= 11 ? 9 : frame;
    q.Clear({20, 30, 40, 255});
    q.Blit(backdrop, -20 - f / 3, 50, false, {});  // drifts a pixel every third frame
    for (size_t i = 0; i < sprites.size(); ++i) {
      const Sprite& s = sprites[i];
      if (i == 5 && f % 4 == 2) continue;  // goes and comes back
      Rgba8 m = s.modulate;
      if (i == 7) m.a = static_cast<std::uint8_t>(255 - 20 * (f % 6));  // fades
      const PremulImage& img = (i == 4 && f % 3 == 1) ? glowAgain : *s.image;  // sprite 4 stays put
      q.Blit(img, s.x + s.dx * f, s.y + s.dy * f, i % 6 == 0, m);
    }
    q.Fill(10 + f * 2, 100, 30, 12, {200, 60, 60, 140});
    q.Blit(block, 60 + f, 138, false, {});  // alone in its rows, a pixel a frame
    if (f % 5 == 3) {
      const ImagePlacement at{0.8f, 0.6f, 120.3f, -0.6f, 0.8f, 20.7f};
      q.Placed(haze, at, {});
    }
    q.Blit(haze, 150, 5, false, {255, 255, 255, 180});  // on top, never changes
  };

  for (int bandRows : {7, 32}) {
    SCOPED_TRACE(testing::Message() << "bands of " << bandRows << " rows");
    BlitQueue kept;
    std::vector<std::uint32_t> frame(static_cast<size_t>(kW) * kH, 0xff123456u);
    for (int f = 0; f < 16; ++f) {
      frameOf(kept, f);
      kept.Flush({frame.data(), kW, kW, kH, 0}, bandRows);
      if (f == 13) {
        // A frame drawn in two flushes (SDL drew between them): the second is no whole frame to keep.
        kept.Blit(glow, 70, 60, false, {});
        kept.Flush({frame.data(), kW, kW, kH, 0}, bandRows);
        continue;
      }
      BlitQueue fresh;
      std::vector<std::uint32_t> want(frame.size());
      for (auto& p : want) p = 0xff000000u | static_cast<std::uint32_t>(byte(gen) * 0x010101);
      frameOf(fresh, f);
      fresh.Flush({want.data(), kW, kW, kH, 0}, bandRows);
      int differing = 0;
      for (size_t i = 0; i < frame.size(); ++i) differing += frame[i] != want[i];
      EXPECT_EQ(differing, 0) << "frame " << f;
      if (f == 0) {
        EXPECT_EQ(kept.DrawnShareLastFlush(), 1.0) << "a first frame is drawn whole";
      } else if (f == 10 || f == 11) {
        EXPECT_EQ(kept.DrawnShareLastFlush(), 0.0) << "frame " << f << " changed nothing";
      } else if (f % 5 != 3 && f % 5 != 4) {
        // Without the placed blit (a band it reaches is drawn across its width, then and the next frame).
        EXPECT_LT(kept.DrawnShareLastFlush(), 1.0) << "frame " << f;
      }
    }
    // Something else drew into the frame: once told, the queue draws it all again.
    std::fill(frame.begin(), frame.begin() + 500, 0xffff00ffu);
    kept.ForgetFrame();
    frameOf(kept, 11);
    kept.Flush({frame.data(), kW, kW, kH, 0}, bandRows);
    EXPECT_EQ(kept.DrawnShareLastFlush(), 1.0);
    // Another frame of the same size: nothing of it is known.
    std::vector<std::uint32_t> other(frame.size(), 0xff00ff00u);
    frameOf(kept, 11);
    kept.Flush({other.data(), kW, kW, kH, 0}, bandRows);
    EXPECT_EQ(other, frame);
  }
}

// Each kind of change alone, between two frames that are otherwise the same: the kept frame must be
// the fresh one, bit for bit, the change drawn and nothing else lost.
TEST(BlitQueue, EachChangeAloneIsDrawn) {
  std::mt19937 gen(29);
  constexpr int kW = 180, kH = 90;
  const PremulImage glow = MakeImage(gen, 31, 27, true), other = MakeImage(gen, 31, 27, true);
  std::vector<std::uint32_t> solid(12 * 12, Premul(255, 240, 200, 30));
  const PremulImage block = PremulImage::FromPremultiplied(solid.data(), 12, 12, 12);
  struct Scene {
    int x = 40;
    const PremulImage* image = nullptr;
    Rgba8 modulate;
    bool flipY = false, shown = true, extra = false;
    Rgba8 fill{90, 200, 90, 160};
  };
  auto draw = [&](BlitQueue& q, const Scene& sc) {
    q.Clear({10, 20, 30, 255});
    q.Blit(glow, 120, 10, false, {});  // never changes
    if (sc.shown) q.Blit(*sc.image, sc.x, 30, sc.flipY, sc.modulate);
    q.Fill(100, 60, 50, 20, sc.fill);
    if (sc.extra) q.Blit(block, 5, 70, false, {});  // comes last in its band
  };
  struct Case {
    const char* name;
    Scene before, after;
  };
  Scene base;
  base.image = &block;
  auto with = [&](auto change) {
    Scene sc = base;
    change(sc);
    return sc;
  };
  const Case cases[] = {
      {"moved a pixel right", base, with([](Scene& s) { s.x += 1; })},
      {"moved a pixel left", base, with([](Scene& s) { s.x -= 1; })},
      {"another image of the same size and place", with([&](Scene& s) { s.image = &glow; }),
       with([&](Scene& s) { s.image = &other; })},
      {"tinted", base, with([](Scene& s) { s.modulate = {255, 90, 40, 255}; })},
      {"faded", base, with([](Scene& s) { s.modulate.a = 100; })},
      {"turned upside down", with([&](Scene& s) { s.image = &glow; }),
       with([&](Scene& s) { s.image = &glow, s.flipY = true; })},
      {"gone", base, with([](Scene& s) { s.shown = false; })},
      {"come", with([](Scene& s) { s.shown = false; }), base},
      {"added last", base, with([](Scene& s) { s.extra = true; })},
      {"removed last", with([](Scene& s) { s.extra = true; }), base},
      {"a fill's colour", base, with([](Scene& s) { s.fill.g = 10; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlitQueue kept, fresh;
    std::vector<std::uint32_t> frame(static_cast<size_t>(kW) * kH, 0xff777777u), want(frame.size(), 0xff000000u);
    draw(kept, c.before);
    kept.Flush({frame.data(), kW, kW, kH, 0});
    draw(kept, c.after);
    kept.Flush({frame.data(), kW, kW, kH, 0});
    EXPECT_GT(kept.DrawnShareLastFlush(), 0.0);
    EXPECT_LT(kept.DrawnShareLastFlush(), 1.0) << "the change was drawn across the whole frame";
    draw(fresh, c.after);
    fresh.Flush({want.data(), kW, kW, kH, 0});
    int differing = 0;
    for (size_t i = 0; i < frame.size(); ++i) differing += frame[i] != want[i];
    EXPECT_EQ(differing, 0);
  }
}

// A renderer keeps its frame between frames; SDL drawing into it (triangles here) must not be kept
// as if the queue had drawn it. Each frame against a fresh renderer's.
TEST(BlitQueue, RendererFramesAfterSdlDrewAreFreshFrames) {
  auto font = Font::LoadDejaVu();
  ASSERT_TRUE(font.ok()) << font.error();
  auto frame = [&](Renderer& r, int f) {
    r.BeginFrame({0.1f, 0.1f, 0.2f, 1});
    r.FillRect({10.0f + 3 * f, 10, 40, 30}, {0.9f, 0.3f, 0.2f, 1});
    r.DrawText(*font.value(), "Orvalen", {60, 60}, 24, Color::White());
    if (f % 2 == 1) {
      const Vertex v[3] = {{{150, 5}, {255, 255, 0, 255}, {}}, {{230, 20}, {255, 255, 0, 255}, {}}, {{170, 90}, {255, 255, 0, 255}, {}}};
      const int idx[3] = {0, 1, 2};
      r.DrawTriangles(v, idx);
    }
    r.EndFrame();
  };
  auto kept = Renderer::CreateOffscreen(240, 120);
  ASSERT_TRUE(kept.ok()) << kept.error();
  for (int f = 0; f < 5; ++f) {
    frame(*kept.value(), f);
    auto fresh = Renderer::CreateOffscreen(240, 120);
    ASSERT_TRUE(fresh.ok()) << fresh.error();
    frame(*fresh.value(), f);
    EXPECT_EQ(kept.value()->ReadPixels().rgba, fresh.value()->ReadPixels().rgba) << "frame " << f;
  }
}

// Rects, meshes and text are drawn in the order given, whichever of them is queued for our blitter
// and whichever SDL draws at once: a rect after the text hides it, the text over a rect shows.
TEST(BlitQueue, RendererKeepsTheOrderOfBlitsAndText) {
  auto font = Font::LoadDejaVu();
  ASSERT_TRUE(font.ok()) << font.error();
  auto r = Renderer::CreateOffscreen(320, 120);
  ASSERT_TRUE(r.ok()) << r.error();
  Renderer& renderer = *r.value();
  renderer.BeginFrame(Color::Black());
  renderer.FillRect({0, 0, 160, 120}, {0, 0, 1, 1});       // blue under the left text
  renderer.DrawText(*font.value(), "MMMM", {10, 30}, 48, Color::White());
  renderer.DrawText(*font.value(), "MMMM", {170, 30}, 48, Color::White());
  renderer.FillRect({160, 0, 160, 120}, {1, 0, 0, 1});     // red over the right text
  renderer.EndFrame();
  const Bitmap img = renderer.ReadPixels();
  int leftLit = 0, rightLit = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Rgba8 p = img.At(x, y);
      if (p.g > 128) (x < 160 ? leftLit : rightLit)++;
    }
  EXPECT_GT(leftLit, 300);
  EXPECT_EQ(rightLit, 0);
  EXPECT_TRUE(test::PixelIs(img, 319, 119, {255, 0, 0, 255}));
  EXPECT_TRUE(test::PixelIs(img, 2, 2, {0, 0, 255, 255}));
}

}  // namespace
}  // namespace orv
