// The off-screen frame's own blitter: its row blenders against the exact "over" of real numbers, and
// whole frames drawn through it against the same frames drawn through SDL's blits.
#include "platform/render/span_blitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/render/font.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite.h"
#include "platform/render/shape.h"
#include "platform/scene/asset_cache.h"
#include "render_test_util.h"

namespace orv {
namespace {

std::uint32_t Argb(int a, int r, int g, int b) {
  return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
         static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}
int Channel(std::uint32_t p, int c) { return static_cast<int>((p >> (8 * c)) & 255); }

// Premultiplied source pixels of every kind a row meets: clear, opaque, partial, in runs and alone.
std::vector<std::uint32_t> MixedRow(std::mt19937& gen, int n) {
  std::vector<std::uint32_t> row(static_cast<size_t>(n));
  std::uniform_int_distribution<int> kind(0, 3), byte(0, 255);
  for (auto& p : row) {
    const int k = kind(gen);
    const int a = k == 0 ? 0 : k == 1 ? 255 : byte(gen);
    p = Argb(a, byte(gen) * a / 255, byte(gen) * a / 255, byte(gen) * a / 255);
  }
  return row;
}

// Every row blender this processor runs gives the scalar one's pixels bit for bit, and the scalar one
// is near the real-number result (colour x modulation, then over the destination): within half a unit
// unmodulated (one rounded division), within 2 modulated (the factors, the modulated colour and the
// modulated alpha are each rounded before the blend).
TEST(SpanBlitter, RowBlendersAgreeWithTheExactOver) {
  std::mt19937 gen(11);
  const Rgba8 modulations[] = {{255, 255, 255, 255}, {255, 128, 40, 255}, {255, 255, 255, 100}, {90, 200, 255, 30}};
  const BlitKernel kernels[] = {BlitKernel::Scalar, BlitKernel::Sse2, BlitKernel::Avx2};
  for (int width : {1, 3, 4, 7, 8, 9, 31, 64}) {
    for (const Rgba8& m : modulations) {
      const std::vector<std::uint32_t> src = MixedRow(gen, width), dst = MixedRow(gen, width);
      PremulImage img = PremulImage::FromPremultiplied(src.data(), width, width, 1);
      std::vector<std::uint32_t> frames[3];
      for (int k = 0; k < 3; ++k) {
        frames[k] = dst;
        if (!SetBlitKernel(kernels[k])) continue;  // this processor lacks it
        BlitOver({frames[k].data(), width, width, 1}, img, 0, 0, false, m);
        EXPECT_EQ(frames[k], frames[0]) << BlitterKind() << " width " << width;
      }
      const double tolerance = m == Rgba8{} ? 0.51 : 2.01;
      const double mod[4] = {m.b / 255.0, m.g / 255.0, m.r / 255.0, m.a / 255.0};
      for (int x = 0; x < width; ++x) {
        const double a = Channel(src[x], 3) / 255.0 * mod[3];
        for (int c = 0; c < 4; ++c) {
          const double s = Channel(src[x], c) * (c == 3 ? 1.0 : mod[c]) * mod[3];
          const double want = s + Channel(dst[x], c) * (1 - a);
          EXPECT_NEAR(Channel(frames[0][x], c), want, tolerance) << "width " << width << " x " << x << " channel " << c;
        }
      }
    }
  }
  SetBlitKernel(BlitKernel::Avx2) || SetBlitKernel(BlitKernel::Sse2);
}

// Clipping on every side, and mirroring: a 5 x 3 image whose pixels name their own place lands
// (or not) exactly where a plain loop puts it.
TEST(SpanBlitter, ClipsAtEveryEdgeAndMirrors) {
  constexpr int W = 5, H = 3, FW = 8, FH = 6;
  std::vector<std::uint32_t> src(W * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) src[y * W + x] = Argb(255, 10 + x, 20 + y, 0);
  const PremulImage img = PremulImage::FromPremultiplied(src.data(), W, W, H);
  const PremulImage mirrored = img.MirroredX();
  struct Row { int x, y; bool flipX, flipY; };
  const Row rows[] = {{1, 1, false, false}, {-2, 0, false, false}, {6, 4, false, false}, {-4, -2, true, false},
                      {5, -1, false, true}, {2, 2, true, true}, {-6, 0, false, false}, {0, 7, false, false}};
  for (const Row& r : rows) {
    std::vector<std::uint32_t> frame(FW * FH, Argb(255, 1, 2, 3));
    BlitOver({frame.data(), FW, FW, FH}, r.flipX ? mirrored : img, r.x, r.y, r.flipY, {});
    for (int y = 0; y < FH; ++y)
      for (int x = 0; x < FW; ++x) {
        int sx = x - r.x, sy = y - r.y;
        std::uint32_t want = Argb(255, 1, 2, 3);
        if (sx >= 0 && sx < W && sy >= 0 && sy < H) {
          if (r.flipX) sx = W - 1 - sx;
          if (r.flipY) sy = H - 1 - sy;
          want = src[sy * W + sx];
        }
        EXPECT_EQ(frame[y * FW + x], want) << "at (" << r.x << ", " << r.y << ") pixel " << x << ", " << y;
      }
  }
}

// Long runs of one pixel (a sky's rows, a silhouette's flat body, clear gaps) are filled or skipped
// without reading the image; between them the pixels are blended as usual. Whatever the clipping,
// mirroring, flipping and modulation, the frame must get exactly the pixels the same image gives
// drawn from its pixels alone (its runs forgotten).
TEST(SpanBlitter, RepeatedRunsDrawExactlyAsTheirPixels) {
  std::mt19937 gen(23);
  constexpr int W = 700, H = 9, FW = 620, FH = 13;
  std::uniform_int_distribution<int> byte(0, 255);
  // Each row: clear, a varied stretch, an opaque run, a translucent run, another varied stretch, a
  // clear gap, an opaque run to the edge; rows differ in where the stretches fall.
  auto varied = [&] {
    const int a = byte(gen);
    return Argb(a, byte(gen) * a / 255, byte(gen) * a / 255, byte(gen) * a / 255);
  };
  std::vector<std::uint32_t> src(static_cast<size_t>(W) * H);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const int at = x - 13 * y;
      std::uint32_t p = 0;
      if (at >= 20 && at < 60) p = varied();
      else if (at >= 60 && at < 260) p = Argb(255, 200, 40 + y, 90);
      else if (at >= 260 && at < 420) p = Argb(128, 100, 20, 60);
      else if (at >= 420 && at < 451) p = varied();
      else if (at >= 600) p = Argb(255, 30, 60, 90 + y);
      src[static_cast<size_t>(y) * W + x] = p;
    }
  }
  const PremulImage img = PremulImage::FromPremultiplied(src.data(), W, W, H);
  const PremulImage mirrored = img.MirroredX();
  ASSERT_FALSE(img.runs[0].empty()) << "the fixture has no runs to draw";
  auto forgotten = [](PremulImage i) {
    for (auto& row : i.runs) row.clear();
    i.RowsDone();
    return i;
  };
  const PremulImage plain = forgotten(img), plainMirrored = forgotten(mirrored);

  struct Case {
    int x, y;
    bool flipX, flipY;
    Rgba8 modulate;
  };
  const Case cases[] = {
      {0, 0, false, false, {}},           {-37, 2, false, false, {}},        {-250, -3, true, false, {}},
      {11, 5, false, true, {}},           {-81, 0, true, true, {255, 128, 40, 255}},
      {-5, 1, false, false, {255, 255, 255, 90}}, {-300, 2, true, false, {60, 200, 255, 40}},
      {450, 0, false, false, {}},         {-690, 4, false, false, {}},
  };
  const BlitKernel kernels[] = {BlitKernel::Scalar, BlitKernel::Sse2, BlitKernel::Avx2};
  for (BlitKernel kernel : kernels) {
    if (!SetBlitKernel(kernel)) continue;  // this processor lacks it
    for (const Case& c : cases) {
      std::vector<std::uint32_t> background(static_cast<size_t>(FW) * FH);
      for (auto& p : background) p = Argb(255, byte(gen), byte(gen), byte(gen));
      std::vector<std::uint32_t> got = background, want = background;
      BlitOver({got.data(), FW, FW, FH}, c.flipX ? mirrored : img, c.x, c.y, c.flipY, c.modulate);
      BlitOver({want.data(), FW, FW, FH}, c.flipX ? plainMirrored : plain, c.x, c.y, c.flipY, c.modulate);
      int differing = 0;
      for (size_t i = 0; i < got.size(); ++i) differing += got[i] != want[i];
      EXPECT_EQ(differing, 0) << BlitterKind() << " at (" << c.x << ", " << c.y << ") flip " << c.flipX << c.flipY;
      EXPECT_NE(got, background) << "nothing drawn at (" << c.x << ", " << c.y << ")";
    }
  }
  SetBlitKernel(BlitKernel::Avx2) || SetBlitKernel(BlitKernel::Sse2);
}

// A rect of one colour blends as an image of that colour does, bit for bit, with every row blender,
// at widths that leave every kind of tail (the fill blends its one pixel without a row of it).
TEST(SpanBlitter, FillsBlendAsAnImageOfTheirColour) {
  std::mt19937 gen(31);
  std::uniform_int_distribution<int> byte(0, 255);
  const Rgba8 colours[] = {{200, 40, 90, 255}, {13, 8, 20, 230}, {255, 255, 255, 20}, {90, 200, 255, 1}, {0, 0, 0, 128}};
  const BlitKernel kernels[] = {BlitKernel::Scalar, BlitKernel::Sse2, BlitKernel::Avx2};
  constexpr int FW = 320, FH = 3;
  for (BlitKernel kernel : kernels) {
    if (!SetBlitKernel(kernel)) continue;
    for (const Rgba8& c : colours) {
      for (int width : {1, 3, 4, 7, 8, 9, 31, 64, 300}) {
        const std::uint32_t a = c.a;
        auto times = [a](int v) { return static_cast<int>((v * a + 127) / 255); };
        // The fill premultiplies its colour, rounded.
        const std::uint32_t p = Argb(c.a, times(c.r), times(c.g), times(c.b));
        std::vector<std::uint32_t> px(static_cast<size_t>(width) * FH, p);
        PremulImage img = PremulImage::FromPremultiplied(px.data(), width, width, FH);
        for (auto& row : img.runs) row.clear();
        img.RowsDone();
        std::vector<std::uint32_t> background(static_cast<size_t>(FW) * FH);
        for (auto& q : background) q = Argb(255, byte(gen), byte(gen), byte(gen));
        std::vector<std::uint32_t> filled = background, blitted = background;
        FillOver({filled.data(), FW, FW, FH}, 5, 0, width, FH, c);
        BlitOver({blitted.data(), FW, FW, FH}, img, 5, 0, false, {});
        EXPECT_EQ(filled, blitted) << BlitterKind() << " width " << width << " alpha " << int(c.a);
      }
    }
  }
  SetBlitKernel(BlitKernel::Avx2) || SetBlitKernel(BlitKernel::Sse2);
}

// Text in a frame in memory is drawn by our blitter, queued with the meshes. Against SDL's blit of the
// same rendering (straight alpha, whose blender divides by 256), within 3 a channel everywhere, in
// its place at whole and fractional corners, coloured, partly clear and over the frame's edges.
TEST(SpanBlitter, TextMatchesSdlsBlit) {
  auto font = Font::LoadDejaVu(true);
  ASSERT_TRUE(font.ok()) << font.error();
  constexpr int W = 320, H = 120;
  struct Case {
    const char* name;
    Vec2 at;
    Color color;
  };
  const Case cases[] = {
      {"white", {10, 20}, Color::White()},
      {"fractional corner", {30.7f, 41.4f}, {1, 0.8f, 0.3f, 1}},
      {"partly clear", {5, 50}, {0.2f, 0.9f, 1, 0.5f}},
      {"over the top left", {-17.5f, -9}, Color::White()},
      {"over the bottom right", {250, 95}, {0.9f, 0.3f, 0.3f, 0.8f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap frames[3];  // through SDL, through ours, without the text
    int ownBlits[3] = {};
    for (int own = 0; own < 3; ++own) {
      auto r = Renderer::CreateOffscreen(W, H);
      ASSERT_TRUE(r.ok()) << r.error();
      r.value()->SetOwnBlitting(own != 0);
      r.value()->BeginFrame({0.1f, 0.2f, 0.5f, 1});
      r.value()->FillRect({0, 0, W / 2.0f, H}, {0.9f, 0.9f, 0.2f, 1});
      if (own != 2) r.value()->DrawText(*font.value(), "Quick guide", c.at, 40, c.color);
      r.value()->EndFrame();
      frames[own] = r.value()->ReadPixels();
      ownBlits[own] = r.value()->OwnBlitsLastFrame();
    }
    EXPECT_EQ(ownBlits[1], 2) << "the rect and the text did not both go through our blitter";
    int worst = 0, ink = 0;
    for (size_t i = 0; i < frames[0].rgba.size(); ++i) {
      worst = std::max(worst, std::abs(int(frames[0].rgba[i]) - int(frames[1].rgba[i])));
      ink += frames[1].rgba[i] != frames[2].rgba[i];
    }
    EXPECT_GT(ink, 300) << "the text drew next to nothing";
    EXPECT_LE(worst, 3);
  }
}

// Whole frames: each mesh (and screen rects) drawn through our blitter and through SDL's. Unturned,
// every pixel is compared. SDL blits
// straight-alpha pixels (the rasterised premultiplied ones divided back out and rounded, up to half a
// unit) and its blenders divide by 256 for 255 or truncate after modulating, premultiplying and
// blending (each up to one unit below); ours blends the premultiplied pixels and rounds once. So the
// frames may differ by 3 in a channel where SDL's errors add up; a wrong place, mirror, clip, colour
// or doubled alpha differs by far more.
TEST(SpanBlitter, FramesMatchSdlBlitsPixelByPixel) {
  AssetCache assets(test::Assets());
  RegisterRenderLoaders(assets);
  auto orb = assets.Load<Sprite>("sprites/light_orb.json").value();
  auto sky = assets.Load<Sprite>("sprites/sky_dusk.json").value();
  auto shadow = assets.Load<Material>("Materials/Shadow").value();
  auto flash = assets.Load<Material>("Materials/FlashLight").value();
  ShapeDef bar;
  bar.size = {1.2f, 0.3f};
  bar.fill.kind = FillKind::Linear;
  bar.fill.from = {1, 0.2f, 0.1f, 1};
  bar.fill.to = {0.1f, 0.3f, 1, 0.6f};
  auto gradient = Sprite::FromShapes({bar}, {0.4f, 0});
  const Mesh dot = MakeSoftDot();

  constexpr int W = 480, H = 270;  // 25 px a unit: the view is 19.2 x 10.8 units
  struct Row {
    const char* name;
    const Mesh* mesh;
    Transform2D t;
    Color color;
    const Material* material;
  };
  const Row rows[] = {
      {"orb", &orb->mesh, {{1.3f, -0.7f}}, Color::White(), nullptr},
      {"orb over the left edge", &orb->mesh, {{-9.5f, 0.2f}}, Color::White(), nullptr},
      {"orb over the top right corner", &orb->mesh, {{9.4f, 5.2f}}, Color::White(), nullptr},
      {"orb over the bottom edge", &orb->mesh, {{0, -5.3f}}, Color::White(), nullptr},
      {"orb tinted", &orb->mesh, {{-2, 1}}, {1, 0.5f, 0.2f, 1}, nullptr},
      {"orb tinted, partly clear", &orb->mesh, {{-2, 1}}, {0.3f, 0.9f, 1, 0.45f}, nullptr},
      {"orb in shadow", &orb->mesh, {{0, 0}}, Color::White(), shadow.get()},
      {"orb in flash light, partly clear", &orb->mesh, {{0, 0}}, {1, 1, 1, 0.6f}, flash.get()},
      {"bar mirrored", &gradient->mesh, {{-1, -1}, 0, {1, 1}, true, false}, Color::White(), nullptr},
      {"bar upside down, mirrored, at the right edge", &gradient->mesh, {{9.3f, 2}, 0, {1, 1}, true, true},
       {0.8f, 1, 0.6f, 0.8f}, nullptr},
      {"particle dot", &dot, {{2, 2}, 0, {0.15f, 0.15f}}, {1, 0.9f, 0.5f, 0.7f}, nullptr},
      {"opaque sky", &sky->mesh, {}, Color::White(), nullptr},
      {"opaque sky tinted", &sky->mesh, {}, {0.5f, 0.8f, 1, 1}, nullptr},
      // Turned: both pick the nearest image pixel, but place them differently (see below).
      {"orb turned", &orb->mesh, {{1, 0.5f}, 33}, Color::White(), nullptr},
      {"bar turned, mirrored, tinted", &gradient->mesh, {{-3, 2}, 120, {1, 1}, true, false}, {1, 0.6f, 0.6f, 0.8f},
       nullptr},
      {"bar turned over the left edge", &gradient->mesh, {{-9.4f, -2}, -70}, Color::White(), nullptr},
      {"bar turned, mirrored both ways", &gradient->mesh, {{2, -2}, 200, {1, 1}, true, true}, Color::White(), nullptr},
      // Meshes reaching up to 80 px from their origin are turned once for each of 256 angle steps and
      // kept, up to 160 px for each of 512; farther ones are sampled as they are drawn.
      {"orb turned, large", &orb->mesh, {{-1, 0}, 50, {2.5f, 2.5f}}, Color::White(), nullptr},
      {"bar turned, large, in shadow", &gradient->mesh, {{3, -1}, -140, {3, 3}}, Color::White(), shadow.get()},
      {"orb turned, larger", &orb->mesh, {{1, 0.5f}, 77, {5, 5}}, Color::White(), nullptr},
      {"bar turned, larger, mirrored", &gradient->mesh, {{-2, 1}, 100, {6, 6}, true, false}, Color::White(), nullptr},
      {"orb turned, larger than the steps serve", &orb->mesh, {{0, 0}, 211, {8, 8}}, Color::White(), nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Bitmap frames[4];  // through SDL, through ours, without the mesh, as triangles
    int ownBlits[4] = {};
    for (int own = 0; own < 4; ++own) {
      auto r = Renderer::CreateOffscreen(W, H);
      ASSERT_TRUE(r.ok()) << r.error();
      r.value()->SetOwnBlitting(own != 0);
      r.value()->BeginFrame({0.1f, 0.5f, 0.3f, 1});
      // Two colours below, so "over" shows what it does to what is there.
      DrawList back;
      back.AddScreenRect({0, 0, W / 2.0f, H}, {0.9f, 0.2f, 0.4f, 1});
      back.Draw(*r.value(), CameraView({}, W, H));
      DrawList world;
      if (own != 2) world.Add({row.mesh, row.t, row.color, row.material, 0, 0});
      world.SetCachedDrawing(own != 3);
      // Screen rects, one half clear (off the meshes, so the two blends' roundings do not stack),
      // with fractional corners as a layout may give.
      world.AddScreenRect({10.6f, H - 60.3f, 200.5f, 50.7f}, {0.2f, 0.6f, 1, 0.35f});
      world.AddScreenRect({W - 20.5f, -4, 40, 30.2f}, {1, 1, 0.2f, 1});
      // SDL fills at least a pixel each way, from corners truncated toward zero.
      world.AddScreenRect({5, 5, 0, 10}, {1, 1, 1, 1});
      world.AddScreenRect({-3.5f, 100, 5, 0.4f}, {0, 0, 1, 0.5f});
      world.Draw(*r.value(), CameraView({}, W, H));
      r.value()->EndFrame();
      frames[own] = r.value()->ReadPixels();
      ownBlits[own] = r.value()->OwnBlitsLastFrame();
    }
    EXPECT_EQ(ownBlits[0], 0);
    EXPECT_EQ(ownBlits[1], 6) << "the mesh and the five rects did not all go through our blitter";
    EXPECT_EQ(ownBlits[2], 5);
    int worst = 0, changed = 0;
    double ink = 0;  // how much the mesh changes the frame
    double sdlOff = 0, ownOff = 0;  // how far each is from the triangles
    for (size_t i = 0; i < frames[0].rgba.size(); ++i) {
      sdlOff += std::abs(int(frames[0].rgba[i]) - int(frames[3].rgba[i]));
      ownOff += std::abs(int(frames[1].rgba[i]) - int(frames[3].rgba[i]));
      const int d = std::abs(int(frames[0].rgba[i]) - int(frames[1].rgba[i]));
      worst = std::max(worst, d);
      changed += d > 0;
      ink += std::abs(int(frames[0].rgba[i]) - int(frames[2].rgba[i]));
    }
    ASSERT_GT(ink, 0) << "the mesh drew nothing";
    if (row.t.rotationDeg == 0) {
      EXPECT_LE(worst, 3) << changed << " channels differ";
    } else {
      // Held against the triangles themselves: SDL turns a copy of the image in a box of its own
      // and lands up to a pixel off (measured 20-60% of the mesh's change to the frame, small meshes);
      // ours takes the image pixel under each pixel centre, at the exact turn or at the nearest of its
      // steps, and differs along the rim only. A misplaced, wrongly turned or mirrored mesh differs by
      // about as much as the mesh itself. Large meshes land within a pixel both ways, so there the
      // two come out about even (measured 0.03-0.04 of the mesh's change each); small ones, ours is
      // 2-10 times closer.
      EXPECT_LT(ownOff, 1.1 * sdlOff);
      EXPECT_LT(ownOff, 0.15 * ink) << "SDL's is " << sdlOff / ink << " of the mesh off";
    }
  }
}

}  // namespace
}  // namespace orv
