/*
 * Draws small scenes off-screen and checks chosen pixels, so sorting, gradients, transforms,
 * materials and text are judged by what ends up in the picture. Most cases follow one path: shapes
 * become a sprite, the sprite's mesh goes into a draw item, the item goes into a list, and the
 * list is rendered to a bitmap that is read back pixel by pixel. Materials and sorting layers are
 * also checked without drawing, through their colour arithmetic and the messages their parsers
 * return for bad input. The last case drives a renderer directly, for its text cache and PNG
 * output.
 */
#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

#include "platform/render/font.h"
#include "platform/render/material.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite.h"
#include "render_test_util.h"

namespace orv {

namespace {

// The caller has to hold the returned pointer until the frame is rendered, because draw items only
// point at the mesh inside the sprite.
std::shared_ptr<const Sprite> Square(Color c, float size = 2) {
  ShapeDef s;
  s.size = {size, size};
  s.fill.color = c;
  return Sprite::FromShapes({s});
}

// The item takes the address of the sprite's mesh and shares no ownership, so the sprite must
// outlive every list the item is added to.
DrawItem At(const Sprite& s, int layer, int order, Vec2 pos = {}) {
  DrawItem item;
  item.mesh = &s.mesh;
  item.transform.position = pos;
  item.sortingLayer = layer;
  item.orderInLayer = order;
  return item;
}

}  // namespace

// Two squares on the same spot: whichever sorts later must be the colour seen at the centre.
TEST(DrawList, SortingLayerThenOrderThenInsertionDecideWhoWins) {
  auto red = Square({1, 0, 0, 1});
  auto blue = Square({0, 0, 1, 1});
  struct Row { const char* name; DrawItem first, second; Rgba8 seen; };
  const Rgba8 R{255, 0, 0, 255}, B{0, 0, 255, 255};
  // The first two rows set layer against order: layer 2 with order -5 beats layer 1 with order 50,
  // whichever is added first. The last two tie on both keys, so only insertion order is left to
  // decide, and swapping the colours shows that the later item wins, not a particular colour.
  const Row rows[] = {
      {"higher layer added first", At(*red, 2, -5), At(*blue, 1, 50), R},
      {"higher layer added second", At(*blue, 1, 50), At(*red, 2, -5), R},
      {"same layer, higher order first", At(*red, 1, 3), At(*blue, 1, 2), R},
      {"same layer and order: later insert", At(*red, 1, 0), At(*blue, 1, 0), B},
      {"same layer and order: later insert, swapped", At(*blue, 1, 0), At(*red, 1, 0), R},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    DrawList list;
    list.Add(r.first);
    list.Add(r.second);
    EXPECT_TRUE(test::PixelIs(test::RenderFrame(list, 640, 480), 320, 240, r.seen));
  }
}

// A rectangle exactly as large as the view paints every edge column and row, at several sizes,
// rasterised once or drawn as triangles (the software rasteriser used to cut vertices to the pixel
// below, which left the last column to the clear colour).
TEST(DrawList, AViewSizedRectanglePaintsEveryEdgePixel) {
  // At 100 pixels a unit, 19.2 by 10.8 units is exactly 1920x1080. The other sizes are 16:9 too,
  // so the same rectangle fills them and no letterbox bars hide the edges.
  ShapeDef full;
  full.size = {19.2f, 10.8f};
  full.fill.color = {1, 0, 0, 1};
  auto sky = Sprite::FromShapes({full});
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{480, 270}, std::pair{1280, 720}})
    for (bool cached : {true, false}) {
      DrawList list;
      list.Add(At(*sky, 0, 0));
      list.SetCachedDrawing(cached);
      // The clear colour is blue, so an edge pixel the red rectangle misses shows up as a wrong
      // colour.
      const Bitmap img = test::RenderFrame(list, w, h, {}, {0, 0, 1, 1});
      for (auto [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1},
                          std::pair{w - 1, h / 2}, std::pair{w / 2, h - 1}})
        EXPECT_TRUE(test::PixelIs(img, x, y, {255, 0, 0, 255})) << w << "x" << h << (cached ? " cached" : " triangles");
    }
}

TEST(DrawList, LinearGradientEndsHaveTheirColours) {
  auto bar = Sprite::Load(test::RenderData("gradient_bar.json"));
  ASSERT_TRUE(bar.ok()) << bar.error();
  DrawList list;
  list.Add(At(*bar.value(), 0, 0));
  const Bitmap img = test::RenderFrame(list, 1920, 1080);
  // The bar spans x 560..1360 at 100 px a unit; blue at its left end, yellow at its right, mixed between.
  EXPECT_TRUE(test::PixelIs(img, 562, 540, {0, 0, 255, 255}, 4));
  EXPECT_TRUE(test::PixelIs(img, 1357, 540, {255, 255, 0, 255}, 4));
  // Halfway along, (960 - 560) / 800 = 0.5, so blue and yellow mix to about 128 in each channel.
  EXPECT_TRUE(test::PixelIs(img, 960, 540, {128, 128, 128, 255}, 6));
}

TEST(DrawList, RadialGradientAndGlowFadeOutward) {
  ShapeDef orb;
  orb.kind = ShapeKind::Ellipse;
  orb.radii = {1, 1};
  orb.fill.kind = FillKind::Radial;
  orb.fill.inner = Color::White();
  orb.fill.outer = {1, 0, 0, 1};
  // At 100 pixels a unit the orb ends 100 pixels from its centre and the halo 200. The samples
  // below follow from that: 97 is just inside the rim, 115 and 180 lie in the halo, and 210 is
  // beyond it.
  orb.glow.width = 1;
  auto s = Sprite::FromShapes({orb});
  DrawList list;
  list.Add(At(*s, 0, 0));
  const Bitmap img = test::RenderFrame(list, 1920, 1080);
  EXPECT_TRUE(test::PixelIs(img, 960, 540, {255, 255, 255, 255}, 6));  // centre: inner colour
  EXPECT_TRUE(test::PixelIs(img, 960 + 97, 540, {255, 0, 0, 255}, 20));  // rim: outer colour
  const Rgba8 nearGlow = img.At(960 + 115, 540), farGlow = img.At(960 + 180, 540);
  EXPECT_GT(nearGlow.r, farGlow.r + 30);  // the halo dims with distance over the black
  EXPECT_GT(farGlow.r, 0);
  EXPECT_TRUE(test::PixelIs(img, 960 + 210, 540, {0, 0, 0, 255}));  // past the halo: background
}

TEST(DrawList, FlipAndRotationMoveTheMeshAboutItsPivot) {
  // A 1x1 square whose pivot is its left edge's middle: it extends to the right of the position.
  ShapeDef s;
  s.center = {0.5f, 0};
  s.size = {1, 1};
  s.fill.color = {0, 1, 0, 1};
  auto sprite = Sprite::FromShapes({s});
  struct Row { const char* name; Transform2D t; int x, y; };
  Transform2D plain, flipped, turned;
  flipped.flipX = true;
  turned.rotationDeg = 90;
  // Unturned, the square spans x 960 to 1060, so its middle is at 1010. Flipping mirrors it about
  // the pivot to 860..960, middle 910. A turn of 90 degrees is counter-clockwise with y up, so the
  // square stands above the pivot, with its middle at y 540 - 50 = 490.
  const Row rows[] = {{"plain", plain, 1010, 540}, {"flipX", flipped, 910, 540}, {"rotated 90", turned, 960, 490}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    DrawList list;
    DrawItem item = At(*sprite, 0, 0);
    item.transform = r.t;
    list.Add(item);
    const Bitmap img = test::RenderFrame(list, 1920, 1080);
    EXPECT_TRUE(test::PixelIs(img, r.x, r.y, {0, 255, 0, 255}));
    EXPECT_TRUE(test::PixelIs(img, 2 * 960 - r.x, 2 * 540 - r.y, {0, 0, 0, 255}));  // nothing on the other side
  }
}

TEST(Material, ShadowAndFlashLightChangeColourButKeepAlpha) {
  auto shadow = Material::FromShader("Materials/Shadow");
  auto flash = Material::FromShader("Materials/FlashLight");
  ASSERT_TRUE(shadow.ok() && flash.ok());
  shadow.value().color = Rgba8{20, 10, 40, 255}.ToColor();
  const Rgba8 orange{255, 128, 0, 128};
  // Shadow replaces the colour channels with the material's own colour, while the alpha of 128
  // comes from the source pixel, so soft sprite edges stay soft.
  EXPECT_EQ(shadow.value().TransformFor(Color::White()).Apply(orange), (Rgba8{20, 10, 40, 128}));
  EXPECT_EQ(flash.value().TransformFor(Color::White()).Apply(orange), (Rgba8{255, 255, 255, 128}));
  EXPECT_EQ(Material::Default().TransformFor(Color::White()).Apply(orange), orange);
  // The item's tint still multiplies through the default material: alpha 128 * 0.5 = 64.
  EXPECT_EQ(Material::Default().TransformFor({1, 1, 1, 0.5f}).Apply(orange), (Rgba8{255, 128, 0, 64}));
  flash.value().amount = 0.25f;
  // Amount is the share of the way to white: 128 + 0.25 * 127 rounds to 160 and 0 + 0.25 * 255 to
  // 64, while red is already full.
  EXPECT_EQ(flash.value().TransformFor(Color::White()).Apply(orange), (Rgba8{255, 160, 64, 128}));

  auto unknown = Material::FromShader("Sprites/Glowy");
  EXPECT_FALSE(unknown.ok());
  EXPECT_NE(unknown.error().find("Sprites/Glowy"), std::string::npos);
}

TEST(Material, AssetsLoadAndDrawTheirEffect) {
  auto shadow = Material::Load(test::Assets() + "/Resources/Materials/Shadow.json");
  auto flash = Material::Load(test::Assets() + "/Resources/Materials/FlashLight.json");
  ASSERT_TRUE(shadow.ok()) << shadow.error();
  ASSERT_TRUE(flash.ok()) << flash.error();
  EXPECT_EQ(shadow.value().Shader(), ShaderKind::Shadow);
  EXPECT_EQ(shadow.value().Name(), "Shadow");
  EXPECT_EQ(flash.value().Shader(), ShaderKind::FlashLight);

  auto orange = Square({1, 0.5f, 0, 1});
  struct Row { const Material* m; Rgba8 seen; };
  // The expected shadow colour is read from the loaded asset, so changing the colour in the asset
  // does not break this check.
  const Rgba8 dark = Rgba8::From(shadow.value().color);
  // A null material draws the sprite's plain colour, where 0.5 becomes 128.
  const Row rows[] = {{nullptr, {255, 128, 0, 255}}, {&shadow.value(), dark}, {&flash.value(), {255, 255, 255, 255}}};
  for (const Row& r : rows) {
    DrawList list;
    DrawItem item = At(*orange, 0, 0);
    item.material = r.m;
    list.Add(item);
    EXPECT_TRUE(test::PixelIs(test::RenderFrame(list, 640, 480, {}, {0.5f, 0.5f, 0.5f, 1}), 320, 240, r.seen));
  }

  struct Bad { const char* text; const char* error; };
  const Bad bad[] = {
      {R"({"shader": "Materials/Glass"})", "m.json: shader: unknown shader \"Materials/Glass\""},
      {R"({"color": "#000000"})", "m.json: shader: missing"},
      {R"({"shader": "Materials/Shadow", "color": "dark"})", "m.json: color: expected a colour"},
      {R"({"shader": "Materials/FlashLight", "amount": 2})", "m.json: amount: must be between 0 and 1"},
  };
  for (const Bad& b : bad) {
    // The text is parsed straight from memory; the second argument only names the source at the
    // front of error messages.
    auto m = Material::Parse(b.text, "m.json");
    EXPECT_FALSE(m.ok()) << b.text;
    EXPECT_NE(m.error().find(b.error), std::string::npos) << m.error();
  }
}

TEST(SortingLayers, LoadsTheShippedOrderAndRejectsBadLists) {
  auto layers = SortingLayers::Load(test::Assets() + "/settings/render.json");
  ASSERT_TRUE(layers.ok()) << layers.error();
  EXPECT_LT(*layers.value().IndexOf("Background"), *layers.value().IndexOf("Default"));
  EXPECT_LT(*layers.value().IndexOf("Foreground"), *layers.value().IndexOf("UI"));
  EXPECT_FALSE(layers.value().IndexOf("Sky").has_value());
  struct Bad { const char* text; const char* error; };
  // Positions in the messages count from zero, and a duplicate is reported where it is repeated:
  // the second "Default" is entry 2.
  const Bad bad[] = {
      {R"({})", "sortingLayers: missing"},
      {R"({"sortingLayers": []})", "sortingLayers: expected a non-empty list"},
      {R"({"sortingLayers": ["Default", 3]})", "sortingLayers[1]: expected a name"},
      {R"({"sortingLayers": ["Default", "UI", "Default"]})", "sortingLayers[2]: \"Default\" is listed twice"},
      {R"({"sortingLayers": ["Back", "UI"]})", "must include \"Default\""},
  };
  for (const Bad& b : bad) {
    auto l = SortingLayers::Parse(b.text, "render.json");
    EXPECT_FALSE(l.ok()) << b.text;
    EXPECT_NE(l.error().find(b.error), std::string::npos) << l.error();
  }
}

TEST(DrawList, ScreenTextAndRectsDrawOverTheWorld) {
  auto font = Font::LoadDejaVu();
  ASSERT_TRUE(font.ok()) << font.error();
  const Vec2 size = font.value()->Measure("Orvalen 42", 48);
  EXPECT_GT(size.x, 100);
  EXPECT_GT(size.y, 30);
  EXPECT_GT(font.value()->Measure("Orvalen 420", 48).x, size.x);

  // A 100-unit square is far larger than the view, so every pixel starts blue. It sits on layer 3,
  // to show that screen items cover the world even above layer 0.
  auto world = Square({0, 0, 1, 1}, 100);
  DrawList list;
  list.Add(At(*world, 3, 0));
  list.AddScreenRect({10, 10, 50, 50}, {1, 0, 0, 1});
  list.AddScreenText(*font.value(), "Orvalen 42", {100, 200}, 48, Color::White());
  const Bitmap img = test::RenderFrame(list, 640, 480);
  EXPECT_TRUE(test::PixelIs(img, 30, 30, {255, 0, 0, 255}));
  EXPECT_TRUE(test::PixelIs(img, 300, 400, {0, 0, 255, 255}));
  int textPixels = 0, outside = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Rgba8 p = img.At(x, y);
      // The blue world has no red or green and the red rectangle has no green, so only text pixels
      // pass both tests. Faint antialiased edges fall below the threshold.
      const bool lit = p.r > 128 && p.g > 128;  // white text over blue
      // The box comes from Measure, so the two counts also check that the drawn text stays within
      // its measured size.
      const bool inside = x >= 100 && x < 100 + size.x && y >= 200 && y < 200 + size.y;
      if (lit && inside) ++textPixels;
      if (lit && !inside) ++outside;
    }
  EXPECT_GT(textPixels, 300);
  EXPECT_EQ(outside, 0);

  auto missing = Font::Load("/nonexistent/Font.ttf");
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("/nonexistent/Font.ttf"), std::string::npos);
}

TEST(Renderer, TextCacheDropsLabelsNoLongerDrawnAndPngsWrite) {
  auto font = Font::LoadDejaVu(true);
  ASSERT_TRUE(font.ok()) << font.error();
  auto r = Renderer::CreateOffscreen(320, 200);
  ASSERT_TRUE(r.ok()) << r.error();
  // "Score" is the same string in every frame while the counter makes a new one each time. A cache
  // that never dropped entries would end with 301 of them.
  for (int frame = 0; frame < 300; ++frame) {
    r.value()->BeginFrame(Color::Black());
    r.value()->DrawText(*font.value(), "Score", {0, 0}, 20, Color::White());
    r.value()->DrawText(*font.value(), std::to_string(frame), {0, 40}, 20, Color::White());  // a counter
    r.value()->EndFrame();
  }
  EXPECT_LE(r.value()->CachedTextCount(), 130);  // not one entry for each of the 300 counter values
  // The last frame's two strings must still be cached, so dropping old labels must not throw out
  // the ones in use.
  EXPECT_GE(r.value()->CachedTextCount(), 2);

  const std::string path = ::testing::TempDir() + "/render_frame.png";
  // SavePng returns an empty string on success and an error text otherwise, hence the opposite
  // check for the missing directory below.
  ASSERT_EQ(r.value()->SavePng(path), "");
  auto back = Bitmap::LoadFile(path);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back.value().width, 320);
  // PNG is lossless, so the reloaded image must match the renderer's pixels byte for byte, not
  // just closely.
  EXPECT_EQ(back.value().rgba, r.value()->ReadPixels().rgba);
  EXPECT_NE(r.value()->SavePng("/nonexistent-dir/x.png"), "");
  // A zero width and a null window must come back as failed results, not as a renderer that cannot
  // draw.
  EXPECT_FALSE(Renderer::CreateOffscreen(0, 10).ok());
  EXPECT_FALSE(Renderer::CreateForWindow(nullptr, false).ok());
}

}  // namespace orv
