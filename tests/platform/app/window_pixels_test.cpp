// Mouse and touch positions reach the game in drawable pixels, whatever the window's units: a phone's
// browser at a pixel ratio of 3 and a high-DPI desktop both report a third (or a half) of them.
#include "platform/app/window_pixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/app/desktop_window.h"
#include "support/engine_fixture.h"

namespace orv {
namespace {

TEST(WindowPixels, ScalesWindowUnitsAndTouchFractionsToDrawablePixels) {
  struct Case {
    const char* what;
    WindowPixels pixels;
    Vec2 mouse, mouseAt;  // a mouse point in window units and where it lands
    Vec2 touch, touchAt;  // a touch in fractions of the window and where it lands
  };
  const Case cases[] = {
      {"phone browser at ratio 3", {844, 390, 2532, 1170}, {422, 195}, {1266, 585}, {0.5f, 0.5f}, {1266, 585}},
      {"high-DPI desktop at 2", {1280, 720, 2560, 1440}, {1279, 0}, {2558, 0}, {1, 1}, {2560, 1440}},
      {"ordinary desktop", {1280, 720, 1280, 720}, {10, 20}, {10, 20}, {0.25f, 0.5f}, {320, 360}},
      {"uneven ratios", {800, 600, 1000, 1200}, {400, 300}, {500, 600}, {0.1f, 0.9f}, {100, 1080}},
  };
  for (const Case& c : cases) {
    const Vec2 m = c.pixels.FromWindow(c.mouse.x, c.mouse.y);
    EXPECT_FLOAT_EQ(m.x, c.mouseAt.x) << c.what;
    EXPECT_FLOAT_EQ(m.y, c.mouseAt.y) << c.what;
    const Vec2 t = c.pixels.FromTouch(c.touch.x, c.touch.y);
    EXPECT_FLOAT_EQ(t.x, c.touchAt.x) << c.what;
    EXPECT_FLOAT_EQ(t.y, c.touchAt.y) << c.what;
  }
  // A window reported with no size (minimised on some systems) must not divide by zero.
  const Vec2 z = WindowPixels{0, 0, 0, 0}.FromWindow(5, 5);
  EXPECT_EQ(z.x, 0);
  EXPECT_EQ(z.y, 0);
}

// A real window (SDL's dummy video driver, so no display is needed): touches and clicks pumped from
// SDL's queue arrive as pointer events at the window's pixels.
class WindowEvents : public test::EngineTest {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowOptions o;
    o.width = 800;
    o.height = 400;
    auto w = DesktopWindow::Open(o);
    if (!w.ok()) GTEST_SKIP() << w.error();
    window_ = std::move(w.value());
  }
  std::unique_ptr<DesktopWindow> window_;
};

TEST_F(WindowEvents, TouchesAndClicksArriveInPixels) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.75f;
  e.tfinger.fingerId = 3;
  SDL_PushEvent(&e);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 100;
  click.button.y = 50;
  SDL_PushEvent(&click);
  // A touch that SDL also reports as a mouse click must not count twice.
  click.button.which = SDL_TOUCH_MOUSEID;
  SDL_PushEvent(&click);

  ASSERT_TRUE(window_->PumpEvents(*engine_));
  engine_->input().Sample();
  const auto& events = engine_->input().pointerEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, PointerEvent::Kind::Down);
  EXPECT_FLOAT_EQ(events[0].x, 200);
  EXPECT_FLOAT_EQ(events[0].y, 300);
  EXPECT_FLOAT_EQ(events[1].x, 100);
  EXPECT_FLOAT_EQ(events[1].y, 50);
}

}  // namespace
}  // namespace orv
