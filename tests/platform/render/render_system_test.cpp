// Scene-level pictures through the RenderSystem: objects from scene data, drawn off-screen as a
// screenshot would be, checked pixel by pixel.
#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include "platform/animation/animation_system.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "render_test_util.h"
#include "support/engine_fixture.h"

namespace orv::test {
namespace {

// Equals the "#0a141e" that Load gives the camera: 0x0a, 0x14, 0x1e are 10, 20, 30. Change both
// together.
constexpr Rgba8 kBackground{10, 20, 30, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};

// Loads small scenes into a headless engine and reads back the pixels of one frame. A test calls
// Load, may then change the live objects, and calls Shot; after another Load, objects must be
// looked up again.
class RenderScene : public EngineTest {
 protected:
  // RenderSystem can be fetched only after RegisterRender has run, so the lookup comes last. The
  // sprites are 1 x 1 unit, 100 pixels a side at 1080 rows, except the 2 x 2 pale one.
  RenderScene() {
    RegisterAnimation(*engine_);
    RegisterUI(*engine_);
    RegisterRender(*engine_);
    WriteAsset("sprites/red.json", R"({"shapes": [{"type": "rect", "size": [1, 1], "fill": "#ff0000"}]})");
    WriteAsset("sprites/green.json", R"({"shapes": [{"type": "rect", "size": [1, 1], "fill": "#00ff00"}]})");
    WriteAsset("sprites/pale.json", R"({"shapes": [{"type": "rect", "size": [2, 2], "fill": "#e0e0e0"}]})");
    WriteAsset("Resources/Materials/Shadow.json", R"({"shader": "Materials/Shadow", "color": "#0b0812", "amount": 1})");
    WriteAsset("particles/burst.json",
               R"({"duration": 1, "looping": false, "emissionRate": 0, "bursts": [{"time": 0, "count": 40}],
                   "lifetime": 5, "startSpeed": [0.5, 1.0], "startSize": 0.3, "startColor": "#ffffff",
                   "shape": {"type": "point"}, "maxParticles": 100})");
    render_ = engine_->GetSystem<RenderSystem>();
  }

  // The scene's objects after a camera at `camera` clearing to kBackground.
  void Load(const std::string& objects, Vec2 camera = {}) {
    // The camera comes first in the list and the caller's objects are pasted in as raw JSON, so
    // `objects` must be one or more complete objects separated by commas; when it is empty the
    // joining comma is left out too.
    AddScene("Shot", R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [)" +
                         std::to_string(camera.x) + ", " + std::to_string(camera.y) +
                         R"(, -10]}, "components": [{"type": "Camera", "backgroundColor": "#0a141e"}]})" +
                         (objects.empty() ? "" : ", " + objects) + "]}");
    Status s = engine_->sceneManager().LoadNow("Shot");
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(s.ok()) << s.error();
  }
  // One frame drawn off-screen at width x height, as a headless screenshot draws it.
  Bitmap Shot(int width = 1920, int height = 1080) {
    // Size and capture request must both be in place before the frame runs, since the request
    // covers just the next frame. That frame also advances the scene, which matters to tests that
    // count frames or particles.
    engine_->screen() = {width, height};
    Status s = render_->CaptureNextFrame();
    EXPECT_TRUE(s.ok()) << s.error();
    Frames(1);
    return render_->lastRenderer() ? render_->lastRenderer()->ReadPixels() : Bitmap();
  }

  RenderSystem* render_ = nullptr;
};

// `extra` goes verbatim inside the SpriteRenderer object after the sprite path, so it must start
// with a comma, as in `, "sortingOrder": 1`.
std::string Square(const std::string& name, const std::string& sprite, Vec2 at, const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(at.x) + ", " +
         std::to_string(at.y) + R"(, 0]}, "components": [{"type": "SpriteRenderer", "sprite": ")" + sprite + "\"" +
         extra + "}]}";
}

TEST_F(RenderScene, ASpriteLandsWhereTheCameraPutsItAtEveryWidth) {
  struct Row {
    int width, height;
    Vec2 camera;
    Vec2 world;  // the square's centre
  };
  const Row rows[] = {{1920, 1080, {0, 0}, {2, 1}}, {2560, 1080, {0, 0}, {2, 1}}, {2560, 1080, {0, 0}, {-11, -3}},
                      {1920, 1080, {3, -1}, {2, 1}}};
  for (const Row& row : rows) {
    Load(Square("Box", "sprites/red.json", row.world), row.camera);
    const Bitmap img = Shot(row.width, row.height);
    // 100 pixels a unit at 1080 rows whatever the width: a wider screen shows more, never stretches.
    const int cx = row.width / 2 + static_cast<int>(100 * (row.world.x - row.camera.x));
    // World y points up and pixel rows count down, hence the minus. With the camera at (3, -1) the
    // square at (2, 1) lands at 960 - 100 = 860, 540 - 200 = 340.
    const int cy = row.height / 2 - static_cast<int>(100 * (row.world.y - row.camera.y));
    SCOPED_TRACE(testing::Message() << row.width << "x" << row.height << " square at " << cx << "," << cy);
    // The square reaches 50 pixels from its centre: 45 is well inside and 56 outside, so edge
    // smoothing cannot sway the result.
    for (auto [dx, dy] : {std::pair{0, 0}, {-45, -45}, {45, 45}, {45, -45}})
      EXPECT_TRUE(PixelIs(img, cx + dx, cy + dy, kRed));
    for (auto [dx, dy] : {std::pair{-56, 0}, {56, 0}, {0, -56}, {0, 56}})
      EXPECT_TRUE(PixelIs(img, cx + dx, cy + dy, kBackground));
  }
}

TEST_F(RenderScene, SortingLayerThenOrderDecidesWhichColourWins) {
  struct Row {
    const char* red;
    const char* green;
    Rgba8 wins;
  };
  // Both squares cover the centre, so its colour names the one drawn last. The layer is compared
  // first: Foreground at order -5 beats the default layer at 10, and order counts only within one
  // layer.
  const Row rows[] = {
      {R"(, "sortingOrder": 1)", R"(, "sortingOrder": 0)", kRed},
      {R"(, "sortingOrder": -1)", R"(, "sortingOrder": 0)", kGreen},
      {R"(, "sortingOrder": 10)", R"(, "sortingLayerName": "Foreground", "sortingOrder": -5)", kGreen},
      {R"(, "sortingLayerName": "Foreground")", R"(, "sortingOrder": 99)", kRed},
      {"", "", kGreen},  // equal: the later in lookup order is drawn last
  };
  for (const Row& row : rows) {
    // The green path leaves out ".json" and must still find the same sprite.
    Load(Square("Red", "sprites/red.json", {0, 0}, row.red) + ", " + Square("Green", "sprites/green", {0, 0}, row.green));
    EXPECT_TRUE(PixelIs(Shot(), 960, 540, row.wins)) << row.red << " / " << row.green;
  }
}

TEST_F(RenderScene, MaterialSwapToShadowDarkensAndBackRestores) {
  Load(Square("Figure", "sprites/pale.json", {0, 0}));
  auto* figure = engine_->Find("Figure")->GetComponent<SpriteRenderer>();
  EXPECT_TRUE(PixelIs(Shot(), 960, 540, {224, 224, 224, 255}));

  ASSERT_TRUE(figure->SetMaterial("Materials/Shadow").ok());
  // With amount 1 the shadow colour #0b0812 (11, 8, 18) replaces the sprite's 224 grey entirely.
  EXPECT_TRUE(PixelIs(Shot(), 960, 540, {11, 8, 18, 255}));
  EXPECT_FALSE(figure->SetMaterial("Materials/Nope").ok());
  EXPECT_TRUE(PixelIs(Shot(), 960, 540, {11, 8, 18, 255})) << "a failed swap changes nothing";

  figure->SetMaterial(std::make_shared<Material>(Material::FromShader("Sprites/Default").value()));
  figure->color = {1, 0.5f, 0.5f, 1};
  // The default material multiplies by the renderer's colour: 224 x 1 = 224 and 224 x 0.5 = 112.
  EXPECT_TRUE(PixelIs(Shot(), 960, 540, {224, 112, 112, 255}));
}

TEST_F(RenderScene, MaterialFromSceneDataAndFlipMirrorAboutThePivot) {
  WriteAsset("sprites/half.json",
             R"({"shapes": [{"type": "rect", "center": [0.5, 0], "size": [1, 1], "fill": "#ff0000"}]})");
  Load(R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "sprites/half", "material": "Materials/Shadow"}]},
          {"name": "F", "transform": {"position": [0, 3, 0]}, "components": [{"type": "SpriteRenderer", "sprite": "sprites/half", "flipX": true}]})");
  // The shape spans 0 to 1 unit right of its pivot, columns 960 to 1060; flipped it covers 860 to
  // 960. Samples sit 50 pixels to either side, and the flipped object at y = 3 is centred on row
  // 540 - 300 = 240.
  const Bitmap img = Shot();
  EXPECT_TRUE(PixelIs(img, 1010, 540, {11, 8, 18, 255}));  // right of the pivot, in shadow
  EXPECT_TRUE(PixelIs(img, 910, 540, kBackground));
  EXPECT_TRUE(PixelIs(img, 910, 240, kRed));  // mirrored to the left of its pivot
  EXPECT_TRUE(PixelIs(img, 1010, 240, kBackground));
}

// A panel anchored to the top-right corner of a canvas.
std::string CornerPanel(float cornerRadius) {
  // Equal anchors make sizeDelta the panel's plain size, and a pivot of [1, 1] puts its top-right
  // corner on the anchor, so it grows left and down from there.
  return R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [300, 150]},
      {"type": "Image", "color": "#0000ff", "cornerRadius": )" + std::to_string(cornerRadius) + "}]}]}";
}

TEST_F(RenderScene, UIImageAnchoredToACornerStaysThere) {
  for (auto [w, h] : {std::pair{1280, 720}, {2560, 1080}, {1920, 1080}}) {
    Load(CornerPanel(0));
    const Bitmap img = Shot(w, h);
    Canvas canvas;
    const float scale = canvas.ScaleFactor(w, h);
    const int pw = static_cast<int>(300 * scale), ph = static_cast<int>(150 * scale);
    SCOPED_TRACE(testing::Message() << w << "x" << h << " panel " << pw << "x" << ph);
    EXPECT_TRUE(PixelIs(img, w - 1, 0, {0, 0, 255, 255}));
    EXPECT_TRUE(PixelIs(img, w - pw + 3, ph - 3, {0, 0, 255, 255}));
    EXPECT_TRUE(PixelIs(img, w - pw - 3, 5, kBackground));
    EXPECT_TRUE(PixelIs(img, w - 5, ph + 3, kBackground));
  }
  // Rounded: the very corner is clear, a little inside is the panel.
  Load(CornerPanel(40));
  const Bitmap img = Shot(1920, 1080);
  EXPECT_TRUE(PixelIs(img, 1919, 0, kBackground));
  // The 40 pixel arc is centred about here, so this point is inside while the corner pixel, more
  // than 55 pixels away, is not. The next sample, halfway along the top edge, shows that only the
  // corner is cut.
  EXPECT_TRUE(PixelIs(img, 1919 - 40, 40, {0, 0, 255, 255}));
  EXPECT_TRUE(PixelIs(img, 1919 - 150, 2, {0, 0, 255, 255}));
}

// Counts bright pixels in a half-open box: x1 and y1 are excluded. The test is on red alone, which
// suits light text and white particles over the dark background, whose red is 10; faint smoothed
// edges do not count.
int InkIn(const Bitmap& img, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (img.At(x, y).r > 128) ++n;
  return n;
}

TEST_F(RenderScene, TextRendersInsideItsRectAtItsAlignment) {
  // A 1200 x 200 label centred on the 1920 x 1080 canvas (scale 1): x 360..1560, y 440..640, in thirds
  // of 400 pixels; the word is about 330 pixels wide at this size.
  struct Row {
    const char* alignment;
    bool left, middle, right;  // ink expected in each third
  };
  for (const Row& row : {Row{"left", true, false, false}, Row{"center", false, true, false},
                         Row{"right", false, false, true}}) {
    Load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [1200, 200]},
        {"type": "Text", "text": "Orvalen", "fontSize": 80, "alignment": ")" +
         std::string(row.alignment) + R"("}]}]})");
    const Bitmap img = Shot();
    SCOPED_TRACE(row.alignment);
    EXPECT_GT(InkIn(img, 360, 440, 1560, 640), 500);
    EXPECT_EQ(InkIn(img, 0, 0, 1920, 430), 0);     // nothing above the rect
    EXPECT_EQ(InkIn(img, 0, 650, 1920, 1080), 0);  // nothing below: centred vertically
    // Each side is reduced to a yes or no. Centred, the word runs from about 795 to 1125, inside
    // the middle third of 760 to 1160.
    EXPECT_EQ(InkIn(img, 360, 440, 760, 640) > 0, row.left);
    EXPECT_EQ(InkIn(img, 760, 440, 1160, 640) > 0, row.middle);
    EXPECT_EQ(InkIn(img, 1160, 440, 1560, 640) > 0, row.right);
  }
}

// Layouts are kept between frames: a label whose text or box changes must be laid out again. A
// wrapped label 1200 x 400 centred on the canvas, its text changed and its box narrowed between frames:
// the ink must come out on as many lines, and as wide, as the text and box of that frame make it.
TEST_F(RenderScene, ALabelFollowsItsTextAndItsBoxFromFrameToFrame) {
  Load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [1200, 400]},
      {"type": "Text", "text": "Orvalen Orvalen", "fontSize": 80, "wrap": true, "alignment": "center"}]}]})");
  GameObject* label = engine_->Find("Label");
  ASSERT_NE(label, nullptr);
  auto* text = label->GetComponent<Text>();
  auto* box = label->GetComponent<RectTransform>();
  struct Step {
    const char* text;
    float width;
    int lines;
    int minInkWidth, maxInkWidth;  // one "Orvalen" at 80 px is about 330 px wide
  };
  // From the first step to the second only the box changes, from the second to the third only the
  // text, so either change must cause a new layout by itself. In the last step three words (about
  // 1050 px) do not fit in 800, so they break into two lines.
  const Step steps[] = {
      {"Orvalen Orvalen", 1200, 1, 600, 800},
      {"Orvalen Orvalen", 500, 2, 250, 400},
      {"Orvalen", 500, 1, 250, 400},
      {"Orvalen Orvalen Orvalen", 1200, 1, 950, 1150},
      {"Orvalen Orvalen Orvalen", 800, 2, 600, 800},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.text << " in " << step.width << " px");
    text->SetText(step.text);
    box->sizeDelta = {step.width, 400};
    const Bitmap img = Shot();
    // The bounds start inside out, so the first ink pixel sets all four; x1 still at -1 means no
    // ink was found.
    int x0 = img.width, x1 = -1, y0 = img.height, y1 = -1;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (img.At(x, y).r > 128) {
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    ASSERT_GE(x1, 0) << "no ink";
    // A line of 80 px capitals and lower case is about 60 px high; two lines about 150.
    EXPECT_EQ(y1 - y0 > 110 ? 2 : 1, step.lines) << "ink " << y1 - y0 << " px high";
    EXPECT_GE(x1 - x0, step.minInkWidth);
    EXPECT_LE(x1 - x0, step.maxInkWidth);
  }
}

TEST_F(RenderScene, ParticleBurstShowsParticlesUntilCleared) {
  Load(R"({"name": "Sparks", "components": [{"type": "ParticleSystem", "def": "particles/burst.json"}]})");
  auto* sparks = engine_->Find("Sparks")->GetComponent<ParticleSystem>();
  Frames(30);  // half a second: the burst has spread about 0.25 to 0.5 units
  EXPECT_EQ(sparks->particleCount(), 40);
  const Bitmap img = Shot();
  EXPECT_GT(InkIn(img, 960 - 100, 540 - 100, 960 + 100, 540 + 100), 40);
  EXPECT_EQ(InkIn(img, 0, 0, 700, 1080), 0);
  sparks->Stop();
  EXPECT_TRUE(sparks->isAlive()) << "stopped, its particles live on";
  sparks->Clear();
  // Shot runs one more frame, so this also shows that no new burst follows the clear.
  EXPECT_EQ(InkIn(Shot(), 0, 0, 1920, 1080), 0);
  EXPECT_FALSE(sparks->isAlive());
}

TEST_F(RenderScene, HeadlessWithoutAScreenshotDrawsNothing) {
  Load(Square("Box", "sprites/red.json", {0, 0}));
  Frames(20);
  EXPECT_EQ(render_->framesDrawn(), 0);
  EXPECT_EQ(render_->lastRenderer(), nullptr);
  Shot();
  Frames(5);
  EXPECT_EQ(render_->framesDrawn(), 1) << "a capture is for one frame only";
}

TEST_F(RenderScene, NoCameraClearsAndDrawsTheUIAlone) {
  AddScene("Bare", "{\"objects\": [" + Square("Box", "sprites/red.json", {0, 0}) + ", " + CornerPanel(0) + "]}");
  ASSERT_TRUE(engine_->sceneManager().LoadNow("Bare").ok());
  const Bitmap img = Shot();
  // Opaque black rather than kBackground, and no red: without a camera the square at the origin is
  // not drawn, while the canvas still is.
  EXPECT_TRUE(PixelIs(img, 960, 540, {0, 0, 0, 255}));
  EXPECT_TRUE(PixelIs(img, 1915, 5, {0, 0, 255, 255}));
}

TEST_F(RenderScene, AnimatedColourAndSpriteReachTheRenderers) {
  Load(Square("Box", "sprites/red.json", {0, 0}) + ", " + CornerPanel(0));
  auto& props = engine_->GetSystem<AnimationSystem>()->properties();
  GameObject& box = *engine_->Find("Box");
  AnimValue colour;
  colour.color = {0.5f, 0.5f, 0.5f, 1};
  // The properties are applied directly, with no animator or clip involved; the same colour key
  // reaches a sprite on one object and an image on the other.
  props.Find("color")->apply(box, colour);
  props.Find("color")->apply(*engine_->Find("Panel"), colour);
  AnimValue sprite;
  sprite.text = "sprites/green.json";
  props.Find("sprite")->apply(box, sprite);
  sprite.text = "sprites/missing.json";
  props.Find("sprite")->apply(box, sprite);  // reported, nothing changes
  const Bitmap img = Shot();
  // The sprite's green is multiplied by the keyed colour, 255 x 0.5 = 127.5, so 128 here; the
  // pixel also shows that the missing sprite did not displace the green one.
  EXPECT_TRUE(PixelIs(img, 960, 540, {0, 128, 0, 255}));
  EXPECT_TRUE(PixelIs(img, 1915, 5, {128, 128, 128, 255})) << "the key replaces the image's colour";
  EXPECT_EQ(box.GetComponent<SpriteRenderer>()->sprite.path, "sprites/green.json");
}

TEST_F(RenderScene, AKeyedSpriteIsReadWhenItsAnimatorWakesAndAgainAfterTheNextLoad) {
  WriteAsset("Resources/Anim/Turn.controller.json", R"({"states": [{"name": "turn", "clip": {"length": 1, "curves": [
      {"path": "", "property": "sprite", "keys": [{"time": 0, "value": "sprites/red.json"},
                                                  {"time": 0.5, "value": "sprites/green.json"},
                                                  {"time": 0.7, "value": "sprites/missing.json"}]}]}}]})");
  const std::string box = R"({"name": "Box", "components": [{"type": "SpriteRenderer"},
                                {"type": "Animator", "controller": "Anim/Turn"}]})";
  auto held = [&] { return engine_->assets().HeldCount(); };
  Load("");
  const size_t bare = held();
  Load(box);
  // Read with the scene, before any frame reaches the keys: the two sprites (and the controller).
  const size_t ready = held();
  EXPECT_GE(ready, bare + 3);
  // 36 frames at 60 a second is 0.6 s: past the green key at 0.5 and short of the missing one at
  // 0.7.
  Frames(36);
  EXPECT_EQ(engine_->Find("Box")->GetComponent<SpriteRenderer>()->sprite.path, "sprites/green.json");
  EXPECT_EQ(held(), ready) << "nothing was left to read mid-run";
  // 56 frames in all, about 0.93 s: the missing key has been passed and the 1 s clip has not
  // wrapped to its red key.
  Frames(20);
  EXPECT_EQ(engine_->Find("Box")->GetComponent<SpriteRenderer>()->sprite.path, "sprites/green.json");
  int reported = 0;
  for (const auto& line : engine_->log().Lines()) reported += line.find("missing.json") != std::string::npos;
  EXPECT_EQ(reported, 1) << "a key that fails is reported once, when reached";
  // A new load lets the old assets go and readies the new scene's again.
  Load("");
  Load(box);
  // An equal count means that nothing extra from the first load lingered and the keyed sprites
  // were read again.
  EXPECT_EQ(held(), ready);
}

}  // namespace
}  // namespace orv::test
