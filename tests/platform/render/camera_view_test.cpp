#include "platform/render/camera_view.h"

#include <gtest/gtest.h>

#include "platform/render/sprite.h"
#include "render_test_util.h"

namespace orv {

TEST(CameraView, ShowsMoreWidthOnWiderScreensAndLetterboxesNarrowOnes) {
  struct Row { int w, h; float ppu; Rect viewport; Rect world; };
  const Row rows[] = {
      {1920, 1080, 100, {0, 0, 1920, 1080}, {-9.6f, -5.4f, 19.2f, 10.8f}},
      {2560, 1080, 100, {0, 0, 2560, 1080}, {-12.8f, -5.4f, 25.6f, 10.8f}},
      {1440, 1080, 100, {0, 0, 1440, 1080}, {-7.2f, -5.4f, 14.4f, 10.8f}},    // exactly 4:3: no bars
      {1080, 1080, 75, {0, 135, 1080, 810}, {-7.2f, -5.4f, 14.4f, 10.8f}},    // narrower: 4:3 width kept
      {1080, 2340, 75, {0, 765, 1080, 810}, {-7.2f, -5.4f, 14.4f, 10.8f}},    // tall phone held upright
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
    const CameraView v({0, 0}, r.w, r.h);
    EXPECT_NEAR(v.PixelsPerUnit(), r.ppu, 1e-3);
    EXPECT_EQ(v.Viewport(), r.viewport);
    const Rect world = v.VisibleWorld();
    EXPECT_NEAR(world.x, r.world.x, 1e-3);
    EXPECT_NEAR(world.y, r.world.y, 1e-3);
    EXPECT_NEAR(world.width, r.world.width, 1e-3);
    EXPECT_NEAR(world.height, r.world.height, 1e-3);
  }
}

TEST(CameraView, WorldAndScreenRoundTripWithYUp) {
  const CameraView v({10, 2}, 1920, 1080);
  EXPECT_EQ(v.WorldToScreen({10, 2}), (Vec2{960, 540}));
  EXPECT_EQ(v.WorldToScreen({11, 3}), (Vec2{1060, 440}));  // right and up is right and up on screen
  const Vec2 back = v.ScreenToWorld(v.WorldToScreen({3.25f, -4.5f}));
  EXPECT_NEAR(back.x, 3.25f, 1e-4);
  EXPECT_NEAR(back.y, -4.5f, 1e-4);
  const CameraView boxed({0, 0}, 1080, 1080);
  EXPECT_EQ(boxed.WorldToScreen({0, 5.4f}), (Vec2{540, 135}));  // the top of the view meets the top bar
}

// A 2x2 red square at world (3, 1) must cover the same pixels per unit at 16:9 and 21:9.
TEST(CameraView, SpriteLandsOnExpectedPixelsAtEachWidth) {
  auto sprite = Sprite::Load(test::RenderData("red_square.json"));
  ASSERT_TRUE(sprite.ok()) << sprite.error();
  struct Row { int w; int left, right, top, bottom; };
  // Centre x = w/2 + 300; square spans 200 px; y from 540 - 200 to 540.
  const Row rows[] = {{1920, 1160, 1360, 340, 540}, {2560, 1480, 1680, 340, 540}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.w);
    DrawList list;
    DrawItem item;
    item.mesh = &sprite.value()->mesh;
    item.transform.position = {3, 1};
    list.Add(item);
    const Bitmap img = test::RenderFrame(list, r.w, 1080);
    const Rgba8 red{255, 0, 0, 255}, black{0, 0, 0, 255};
    EXPECT_TRUE(test::PixelIs(img, r.left + 2, r.top + 2, red));
    EXPECT_TRUE(test::PixelIs(img, r.right - 3, r.bottom - 3, red));
    EXPECT_TRUE(test::PixelIs(img, r.left - 3, (r.top + r.bottom) / 2, black));
    EXPECT_TRUE(test::PixelIs(img, r.right + 2, (r.top + r.bottom) / 2, black));
    EXPECT_TRUE(test::PixelIs(img, (r.left + r.right) / 2, r.top - 3, black));
    EXPECT_TRUE(test::PixelIs(img, (r.left + r.right) / 2, r.bottom + 2, black));
  }
}

TEST(CameraView, LetterboxBarsCoverWhatLiesOutsideTheView) {
  // A huge white square fills the world; the bars must still be black at 1080x1080.
  ShapeDef big;
  big.size = {100, 100};
  big.fill.color = Color::White();
  auto sprite = Sprite::FromShapes({big});
  DrawList list;
  DrawItem item;
  item.mesh = &sprite->mesh;
  list.Add(item);
  const Bitmap img = test::RenderFrame(list, 1080, 1080, {}, {0.5f, 0.5f, 0.5f, 1});
  const Rgba8 white{255, 255, 255, 255}, black{0, 0, 0, 255};
  EXPECT_TRUE(test::PixelIs(img, 540, 10, black));
  EXPECT_TRUE(test::PixelIs(img, 540, 134, black));
  EXPECT_TRUE(test::PixelIs(img, 540, 136, white));
  EXPECT_TRUE(test::PixelIs(img, 540, 944, white));
  EXPECT_TRUE(test::PixelIs(img, 540, 946, black));
  EXPECT_TRUE(test::PixelIs(img, 10, 1070, black));
}

}  // namespace orv
