// A window without a GPU composes its frame with our own blitter, in the window's framebuffer: what
// reaches the window must be the picture the off-screen frame draws, at whatever size the window has.
// SDL's dummy video driver gives a real window with a framebuffer and no GL, as a machine without a GPU.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "platform/render/font.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite.h"
#include "platform/scene/asset_cache.h"
#include "render_test_util.h"

namespace orv {
namespace {

class DummyWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("compose test", 0, 0, 640, 360, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
  }
  SDL_Window* window_ = nullptr;
};

// The largest difference of any channel of any pixel, and how many pixels differ at all.
std::pair<int, int> Difference(const Bitmap& a, const Bitmap& b) {
  int worst = 0, differing = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4) {
    int here = 0;
    for (int c = 0; c < 3; ++c) here = std::max(here, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
    worst = std::max(worst, here);
    differing += here > 0;
  }
  return {worst, differing};
}

TEST_F(DummyWindow, ComposedWindowShowsTheOffscreenPicture) {
  AssetCache assets(test::Assets());
  RegisterRenderLoaders(assets);
  auto orb = assets.Load<Sprite>("sprites/light_orb.json").value();
  auto hill = assets.Load<Sprite>("sprites/hill_silhouette.json").value();
  auto shadow = assets.Load<Material>("Materials/Shadow").value();
  auto font = Font::LoadDejaVu();
  ASSERT_TRUE(font.ok()) << font.error();
  const auto fill = [&](DrawList& list) {
    list.Add({&hill->mesh, {{0, -1}}, Color::White(), nullptr, 0, 0});
    list.Add({&orb->mesh, {{1.3f, -0.7f}}, {1, 0.5f, 0.2f, 0.5f}, nullptr, 0, 1});
    list.Add({&orb->mesh, {{-2, 1}, 35, {1.5f, 1.5f}, true}, Color::White(), shadow.get(), 0, 2});
    list.AddScreenRect({20, 20, 200, 60}, {0.1f, 0.2f, 0.6f, 0.7f});
    list.AddScreenText(*font.value(), "Quick guide", {30, 30}, 32, Color::White());
  };

  auto window = Renderer::CreateForWindow(window_, /*vsync=*/true);
  ASSERT_TRUE(window.ok()) << window.error();
  Renderer& screen = *window.value();
  ASSERT_TRUE(screen.IsComposed());
  EXPECT_FALSE(screen.IsOffscreen());

  // Two sizes: the frame follows the window when it is resized.
  for (const auto& [w, h] : {std::pair{640, 360}, std::pair{800, 450}}) {
    SDL_SetWindowSize(window_, w, h);
    SDL_PumpEvents();
    DrawList shown;
    fill(shown);
    ASSERT_EQ(screen.Width(), w);
    ASSERT_EQ(screen.Height(), h);
    screen.KeepNextFrame();
    screen.BeginFrame({0.2f, 0.3f, 0.25f, 1});
    shown.Draw(screen, CameraView({}, w, h));
    screen.EndFrame();
    ASSERT_NE(screen.keptFrame(), nullptr);
    const Bitmap& got = *screen.keptFrame();
    ASSERT_EQ(got.width, w);
    ASSERT_EQ(got.height, h);
    EXPECT_GT(screen.OwnBlitsLastFrame(), 0);

    DrawList offscreen;
    fill(offscreen);
    const Bitmap want = test::RenderFrame(offscreen, w, h, {}, {0.2f, 0.3f, 0.25f, 1});
    // The same blitter over the same frame format: the tolerance of the render tests (2 a channel)
    // holds for every pixel.
    const auto [worst, differing] = Difference(got, want);
    EXPECT_LE(worst, 2) << w << "x" << h << ": " << differing << " pixels differ";
    EXPECT_TRUE(test::PixelIs(got, 25, 75, want.At(25, 75))) << w << "x" << h;
  }
}

// ORVALEN_RENDERER=gpu keeps SDL's own renderer (here SDL's software one, as no GPU exists).
TEST_F(DummyWindow, GpuChoiceKeepsSdlsRenderer) {
  setenv("ORVALEN_RENDERER", "gpu", 1);
  auto window = Renderer::CreateForWindow(window_, /*vsync=*/false);
  unsetenv("ORVALEN_RENDERER");
  ASSERT_TRUE(window.ok()) << window.error();
  EXPECT_FALSE(window.value()->IsComposed());
}

}  // namespace
}  // namespace orv
