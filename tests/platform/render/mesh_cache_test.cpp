// Meshes drawn through the renderer's texture cache must look like the same meshes drawn as
// triangles: placement, turn, mirroring, scale and the colour change of each material.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/render/render_assets.h"
#include "platform/render/sprite.h"
#include "platform/scene/asset_cache.h"
#include "render_test_util.h"

namespace orv {
namespace {

// Mean difference per channel between two frames, 0..255.
double MeanDifference(const Bitmap& a, const Bitmap& b) {
  double sum = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
  return sum / static_cast<double>(a.rgba.size());
}

TEST(MeshCache, CachedDrawingMatchesTriangles) {
  AssetCache assets(test::Assets());
  RegisterRenderLoaders(assets);
  auto orb = assets.Load<Sprite>("sprites/light_orb.json").value();
  auto hill = assets.Load<Sprite>("sprites/hill_silhouette.json").value();
  auto shadow = assets.Load<Material>("Materials/Shadow").value();
  ShapeDef bar;
  bar.kind = ShapeKind::Rect;
  bar.size = {1.2f, 0.3f};
  bar.fill.kind = FillKind::Linear;
  bar.fill.from = {1, 0.2f, 0.1f, 1};
  bar.fill.to = {0.1f, 0.3f, 1, 0.6f};
  auto gradient = Sprite::FromShapes({bar}, {0.4f, 0});

  struct Row {
    const char* name;
    const Mesh* mesh;
    Transform2D t;
    Color color;
    const Material* material;
  };
  const Row rows[] = {
      {"orb", &orb->mesh, {{1.3f, -0.7f}}, Color::White(), nullptr},
      {"orb tinted, half clear", &orb->mesh, {{-2, 1}}, {1, 0.5f, 0.2f, 0.5f}, nullptr},
      {"orb in shadow", &orb->mesh, {{0, 0}, 0, {1.5f, 1.5f}}, Color::White(), shadow.get()},
      {"bar turned", &gradient->mesh, {{0.5f, 0.5f}, 35, {1, 1}}, Color::White(), nullptr},
      {"bar mirrored, scaled", &gradient->mesh, {{-1, -1}, 0, {2.3f, 0.7f}, true, true}, Color::White(), nullptr},
      {"bar tiny", &gradient->mesh, {{3, 2}, 0, {0.2f, 0.2f}}, Color::White(), nullptr},
      {"hills", &hill->mesh, {{0, 0}}, Color::White(), nullptr},
  };
  for (const Row& row : rows) {
    Bitmap frames[2];
    for (int cached = 0; cached < 2; ++cached) {
      DrawList list;
      list.SetCachedDrawing(cached == 1);
      list.Add({row.mesh, row.t, row.color, row.material, 0, 0});
      frames[cached] = test::RenderFrame(list, 960, 540, {}, Color{0.2f, 0.3f, 0.25f, 1});
    }
    // Edges may fall a pixel either way; anything more (a doubled alpha, a misplaced origin, a wrong
    // turn or mirror) moves the mean far beyond this.
    EXPECT_LT(MeanDifference(frames[0], frames[1]), 0.6) << row.name;
    const Vec2 centre = CameraView({}, 960, 540).WorldToScreen(row.t.position);
    const Rgba8 a = frames[0].At(int(centre.x), int(centre.y)), b = frames[1].At(int(centre.x), int(centre.y));
    EXPECT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 9) << row.name;
  }
}

// A frame that first shows several large meshes rasterises them together, in bands of rows shared
// between threads; each must come out bit for bit as rasterised whole, one at a time: a gradient, glows,
// a concave silhouette, a shadow material, a turned mesh, and a PNG sprite whose texture is sampled.
TEST(MeshCache, MeshesRasterisedTogetherInBandsMatchOneAtATime) {
  AssetCache assets(test::Assets());
  RegisterRenderLoaders(assets);
  auto orb = assets.Load<Sprite>("sprites/light_orb.json").value();
  auto hill = assets.Load<Sprite>("sprites/hill_silhouette.json").value();
  auto sky = assets.Load<Sprite>("sprites/sky_dusk.json").value();
  auto shadow = assets.Load<Material>("Materials/Shadow").value();
  const std::string dir = ::testing::TempDir() + "/banded_bake";
  std::filesystem::create_directories(dir);
  Bitmap picture(37, 23);
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) picture.Set(x, y, {std::uint8_t(x * 7), std::uint8_t(y * 11), 90, std::uint8_t(120 + x * 3)});
  ASSERT_EQ(picture.SavePng(dir + "/checker.png"), "");
  std::filesystem::copy_file(test::RenderData("image_sprite.json"), dir + "/image_sprite.json",
                             std::filesystem::copy_options::overwrite_existing);
  auto image = Sprite::Load(dir + "/image_sprite.json");
  ASSERT_TRUE(image.ok()) << image.error();

  struct Row {
    const Mesh* mesh;
    Transform2D t;
    const Material* material;
  };
  const Row rows[] = {
      {&sky->mesh, {{0, 0}, 0, {1.3f, 1.1f}}, nullptr},
      {&hill->mesh, {{-1, -2}, 0, {3.1f, 2.7f}}, nullptr},
      {&hill->mesh, {{4, -1}, 0, {2.2f, 4.5f}}, shadow.get()},
      {&orb->mesh, {{2, 1}, 0, {9, 9}}, nullptr},
      {&orb->mesh, {{-4, 2}, 30, {5, 5}}, nullptr},
      {&image.value()->mesh, {{-6, -3}, 0, {3.3f, 6.1f}}, nullptr},
  };
  const int w = 1280, h = 720;
  const CameraView view({}, w, h);
  const Color clear{0.2f, 0.3f, 0.25f, 1};
  // Together: the draw list notes every mesh of the frame, then they are rasterised at once.
  DrawList list;
  for (const Row& row : rows) list.Add({row.mesh, row.t, Color::White(), row.material, 0, 0});
  auto together = Renderer::CreateOffscreen(w, h);
  ASSERT_TRUE(together.ok());
  together.value()->BeginFrame(clear);
  list.Draw(*together.value(), view);
  together.value()->EndFrame();
  EXPECT_EQ(together.value()->MeshesBakedLastFrame(), 6);
  // One at a time, each rasterised whole as it is first drawn.
  auto alone = Renderer::CreateOffscreen(w, h);
  ASSERT_TRUE(alone.ok());
  alone.value()->BeginFrame(clear);
  const float ppu = view.PixelsPerUnit();
  for (const Row& row : rows) {
    MeshPlacement p;
    p.origin = view.WorldToScreen(row.t.position);
    p.rotationDeg = row.t.rotationDeg;
    p.pixelsPerUnit = {ppu * row.t.scale.x, ppu * row.t.scale.y};
    p.basePixelsPerUnit = ppu;
    const Material& m = row.material ? *row.material : Material::Default();
    const ColorTransform ct = m.TransformFor(Color::White());
    ColorTransform bake;
    if (row.material) {
      bake = ct;
      bake.mul[3] = 1;
    }
    ASSERT_TRUE(alone.value()->DrawMeshCached(*row.mesh, bake, {255, 255, 255, 255}, p));
  }
  alone.value()->EndFrame();
  const Bitmap a = together.value()->ReadPixels(), b = alone.value()->ReadPixels();
  ASSERT_EQ(a.rgba.size(), b.rgba.size());
  size_t differing = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) differing += a.rgba[i] != b.rgba[i];
  EXPECT_EQ(differing, 0u);
}

TEST(MeshCache, OneTexturePerMeshAndScaleWhateverTheColour) {
  auto r = Renderer::CreateOffscreen(640, 360);
  ASSERT_TRUE(r.ok()) << r.error();
  ShapeDef dot;
  dot.kind = ShapeKind::Ellipse;
  auto sprite = Sprite::FromShapes({dot});
  DrawList list;
  for (int frame = 0; frame < 3; ++frame) {
    list.Clear();
    for (int i = 0; i < 50; ++i) {
      Transform2D t{{-3 + 0.1f * i, 0}};
      list.Add({&sprite->mesh, t, {i / 50.0f, 1, 1 - i / 50.0f, 1}, nullptr, 0, 0});
    }
    r.value()->BeginFrame(Color::Black());
    list.Draw(*r.value(), CameraView({}, 640, 360));
    r.value()->EndFrame();
    EXPECT_EQ(r.value()->MeshesBakedLastFrame(), frame == 0 ? 1 : 0) << "frame " << frame;
  }
  EXPECT_EQ(r.value()->CachedMeshCount(), 1);
}

}  // namespace
}  // namespace orv
