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
