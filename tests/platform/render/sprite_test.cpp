/*
 * Sprite descriptions are fed to the parser as text and from disk, and broken ones must come back
 * as errors that say where the fault lies. Good ones, built from shapes or from a picture, are
 * wrapped in a draw list and rendered at 1920 x 1080, where single pixels show whether fill, scale
 * and placement are right. The last tests go through the asset cache, registering the render
 * loaders on a fresh cache before anything is loaded, and check both sharing and the path named on
 * failure.
 */
#include "platform/render/sprite.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/material.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_assets.h"
#include "platform/scene/asset_cache.h"
#include "render_test_util.h"

namespace orv {

TEST(Sprite, BadFilesNameTheFileAndTheField) {
  struct Row { const char* text; const char* error; };
  // List positions in the errors count from zero, so the second shape is shapes[1]. The first
  // row's text is 12 characters long, and its error points at column 13, just past the end. In the
  // last row nothing here writes x.png, yet the scale is what must be reported, not the unreadable
  // picture.
  const Row rows[] = {
      {R"({"shapes": [)", "s.json: malformed JSON (parse error at line 1, column 13"},
      {R"([1, 2])", "s.json: expected a JSON object"},
      {R"({"pivot": [0, 0]})", "s.json: shapes: missing"},
      {R"({"shapes": []})", "s.json: shapes: expected a non-empty list"},
      {R"({"pivot": [0], "shapes": [{"type": "rect", "size": [1, 1], "fill": "#ffffff"}]})", "s.json: pivot: expected [x, y]"},
      {R"({"shapes": [{"size": [1, 1], "fill": "#ffffff"}]})", "s.json: shapes[0].type: missing"},
      {R"({"shapes": [{"type": "star", "fill": "#ffffff"}]})", "s.json: shapes[0].type: unknown shape \"star\""},
      {R"({"shapes": [{"type": "rect", "fill": "#ffffff"}]})", "s.json: shapes[0].size: missing"},
      {R"({"shapes": [{"type": "rect", "size": [0, 1], "fill": "#ffffff"}]})", "s.json: shapes[0].size: must be positive"},
      {R"({"shapes": [{"type": "rect", "size": [1, 1], "fill": "#ffffff"},
                      {"type": "circle", "radius": "big", "fill": "#ffffff"}]})", "s.json: shapes[1].radius: expected a number"},
      {R"({"shapes": [{"type": "circle", "radius": -1, "fill": "#ffffff"}]})", "s.json: shapes[0].radius: must be positive"},
      {R"({"shapes": [{"type": "roundedRect", "size": [1, 1], "fill": "#ffffff"}]})", "s.json: shapes[0].radius: missing"},
      {R"({"shapes": [{"type": "ellipse", "radii": [1, 0], "fill": "#ffffff"}]})", "s.json: shapes[0].radii: must be positive"},
      {R"({"shapes": [{"type": "polygon", "points": [[0, 0], [1, 0]], "fill": "#ffffff"}]})", "s.json: shapes[0].points: expected at least 3"},
      {R"({"shapes": [{"type": "polygon", "points": [[0, 0], [1, 0], [1]], "fill": "#ffffff"}]})", "s.json: shapes[0].points[2]: expected [x, y]"},
      {R"({"shapes": [{"type": "rect", "size": [1, 1]}]})", "s.json: shapes[0].fill: missing"},
      {R"({"shapes": [{"type": "rect", "size": [1, 1], "fill": "red"}]})", "s.json: shapes[0].fill: expected a colour"},
      {R"({"shapes": [{"type": "rect", "size": [1, 1], "fill": {"type": "linear", "from": "#000000"}}]})", "s.json: shapes[0].fill.to: missing"},
      {R"({"shapes": [{"type": "rect", "size": [1, 1], "fill": {"type": "conic"}}]})", "s.json: shapes[0].fill.type: unknown fill \"conic\""},
      {R"({"shapes": [{"type": "rect", "size": [1, 1], "fill": {"type": "radial", "inner": "#fff", "outer": "#000000"}}]})", "s.json: shapes[0].fill.inner: expected a colour"},
      {R"({"shapes": [{"type": "rect", "size": [1, 1], "fill": "#ffffff", "glow": {"width": 0}}]})", "s.json: shapes[0].glow.width: must be positive"},
      {R"({"shapes": [{"type": "rect", "size": [1, 1], "fill": "#ffffff", "glow": 3}]})", "s.json: shapes[0].glow: expected"},
      {R"({"image": "missing.png"})", "s.json: image: missing.png: cannot read image"},
      {R"({"image": "x.png", "pixelsPerUnit": 0})", "s.json: pixelsPerUnit: must be positive"},
  };
  for (const Row& r : rows) {
    // The second argument is only the name that errors start with; the text comes from the row.
    auto s = Sprite::Parse(r.text, "s.json");
    EXPECT_FALSE(s.ok()) << r.text;
    // A substring search lets a row give just the start of a message, as "expected a colour" does,
    // so the wording after it may change freely.
    EXPECT_NE(s.error().find(r.error), std::string::npos) << "got: " << s.error() << "\nwanted: " << r.error;
  }
  auto missing = Sprite::Load(test::RenderData("no_such_sprite.json"));
  EXPECT_NE(missing.error().find("no_such_sprite.json: cannot open file"), std::string::npos) << missing.error();
}

TEST(Sprite, ConcavePolygonFillsOnlyItsInside) {
  // An L shape: the notch at the top right must stay background.
  ShapeDef l;
  l.kind = ShapeKind::Polygon;
  // The signed area of this outline is -3, so a triangulation that assumes counter-clockwise
  // points would take the one inward corner, (1, 1), for an outward one and the others for inward.
  l.points = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};  // clockwise on purpose
  l.fill.color = Color::White();
  auto s = Sprite::FromShapes({l}, {1, 1});
  // Cutting n corners into triangles without adding points gives n - 2 of them: 6 - 2 = 4, with
  // three indices each.
  EXPECT_EQ(s->mesh.indices.size(), 4u * 3u);  // a hexagon clips into four triangles
  DrawList list;
  DrawItem item;
  // The item holds a bare pointer into the sprite, so the sprite must stay alive until the frame
  // is rendered.
  item.mesh = &s->mesh;
  list.Add(item);
  const Bitmap img = test::RenderFrame(list, 1920, 1080);
  // With the pivot at (1, 1) the L covers screen x 860..1060, y 440..640, minus the notch 960..1060 x 440..540.
  EXPECT_TRUE(test::PixelIs(img, 900, 480, {255, 255, 255, 255}));
  // At 100 px a unit from the centre (960, 540), this is (0.6, -0.6) from the pivot, or (1.6, 0.4)
  // in the shape: the foot of the L.
  EXPECT_TRUE(test::PixelIs(img, 1020, 600, {255, 255, 255, 255}));
  // This is (1.6, 1.6) in the shape, beyond the inner corner on both axes.
  EXPECT_TRUE(test::PixelIs(img, 1020, 480, {0, 0, 0, 255}));
}

TEST(Sprite, PngSpriteUsesPixelsPerUnitAndAnchor) {
  const std::string dir = ::testing::TempDir() + "/png_sprite";
  std::filesystem::create_directories(dir);
  Bitmap checker(20, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) checker.Set(x, y, x < 10 ? Rgba8{255, 0, 0, 255} : Rgba8{0, 0, 255, 255});
  ASSERT_EQ(checker.SavePng(dir + "/checker.png"), "");
  // The description is put beside the picture just written, so that a relative picture name can be
  // found. The temporary directory may still hold a copy from an earlier run, and without
  // overwriting copy_file would throw.
  std::filesystem::copy_file(test::RenderData("image_sprite.json"), dir + "/image_sprite.json",
                             std::filesystem::copy_options::overwrite_existing);
  auto s = Sprite::Load(dir + "/image_sprite.json");
  ASSERT_TRUE(s.ok()) << s.error();
  EXPECT_NEAR(s.value()->mesh.bounds.width, 2, 1e-5);  // 20 px at 10 px a unit
  EXPECT_NEAR(s.value()->mesh.bounds.height, 1, 1e-5);
  DrawList list;
  DrawItem item;
  item.mesh = &s.value()->mesh;
  list.Add(item);
  const Bitmap img = test::RenderFrame(list, 1920, 1080);
  // Anchor (0, 0): the image's lower-left corner sits on the position; left half red, right half blue.
  EXPECT_TRUE(test::PixelIs(img, 1010, 490, {255, 0, 0, 255}, 8));
  // 150 px right of the centre is 1.5 units, which is column 15 of the picture, in its blue half
  // of 10..19.
  EXPECT_TRUE(test::PixelIs(img, 1110, 490, {0, 0, 255, 255}, 8));
  // A picture centred on the position would span y 490..590 and cover this point, so black here
  // shows that the anchor was obeyed.
  EXPECT_TRUE(test::PixelIs(img, 1010, 560, {0, 0, 0, 255}));
}

TEST(RenderLoaders, StarterAssetsLoadOnceThroughTheEngineCache) {
  AssetCache cache(test::Assets());
  RegisterRenderLoaders(cache);
  for (const char* path : {"sprites/light_orb.json", "sprites/sky_dusk.json", "sprites/hill_silhouette.json"}) {
    auto s = cache.Load<Sprite>(path);
    ASSERT_TRUE(s.ok()) << s.error();
    EXPECT_FALSE(s.value()->mesh.empty()) << path;
    // Comparing addresses shows that the second load returned the same object, not an equal one
    // parsed again.
    EXPECT_EQ(cache.Load<Sprite>(path).value().get(), s.value().get()) << "cached";
  }
  // The extension may be left off; that is another key but the same file.
  auto bare = cache.Load<Sprite>("sprites/light_orb");
  ASSERT_TRUE(bare.ok()) << bare.error();
  auto orb = cache.Load<Sprite>("sprites/light_orb.json").value();
  // Being under another key, the two may be separate objects, so their contents are compared
  // rather than their addresses.
  EXPECT_EQ(bare.value()->mesh.vertices.size(), orb->mesh.vertices.size());
  // The count is asserted because the next two lines index both sections.
  ASSERT_EQ(orb->mesh.sections.size(), 2u);  // glow, then body
  EXPECT_FALSE(orb->mesh.sections[0].isOpaque);
  EXPECT_TRUE(orb->mesh.sections[1].isOpaque);
  auto sky = cache.Load<Sprite>("sprites/sky_dusk.json").value();
  // At 100 px a unit, 19.2 units are 1920 px, the full width of a 1080p frame.
  EXPECT_NEAR(sky->mesh.bounds.width, 19.2f, 1e-4);  // one background tile

  auto shadow = cache.Load<Material>("Materials/Shadow");
  ASSERT_TRUE(shadow.ok()) << shadow.error();
  EXPECT_EQ(shadow.value()->Shader(), ShaderKind::Shadow);
  EXPECT_EQ(cache.Load<Material>("Materials/Shadow").value().get(), shadow.value().get());
  auto sparkle = cache.Load<ParticleSystemDef>("particles/essence_sparkle.json");
  ASSERT_TRUE(sparkle.ok()) << sparkle.error();
  // This pins a value kept in the asset itself, so changing the particle limit there means
  // changing it here too.
  EXPECT_EQ(sparkle.value()->maxParticles, 200);
}

TEST(RenderLoaders, MissingFilesNameTheFileLookedFor) {
  AssetCache cache(test::Assets());
  RegisterRenderLoaders(cache);
  const struct {
    // The messages are held as strings of their own because each load result is a temporary, gone
    // before the loop reads the rows.
    std::string error;
    std::string wants;
  } rows[] = {
      {cache.Load<Material>("Materials/Nope").error(), "Resources/Materials/Nope.json"},
      {cache.Load<Sprite>("sprites/nope").error(), "sprites/nope.json"},
      {cache.Load<ParticleSystemDef>("particles/nope.json").error(), "particles/nope.json"},
  };
  // The material row expects a directory and an extension that its key lacks: the error must give
  // the path searched, not just repeat the key.
  for (const auto& row : rows) EXPECT_NE(row.error.find(row.wants), std::string::npos) << row.error;
}

}  // namespace orv
