// Shared helpers of the render tests: an off-screen frame of a draw list, pixel checks, fixture paths.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"

namespace orv::test {

inline std::string RenderData(const std::string& name) {
  return std::string(ORVALEN_SOURCE_DIR) + "/tests/platform/render/data/" + name;
}
inline std::string Assets() { return std::string(ORVALEN_SOURCE_DIR) + "/assets"; }

// Draws `list` through a camera at `camera` on a fresh width x height off-screen frame cleared to `clear`.
inline Bitmap RenderFrame(DrawList& list, int width, int height, Vec2 camera = {}, Color clear = Color::Black()) {
  auto r = Renderer::CreateOffscreen(width, height);
  EXPECT_TRUE(r.ok()) << r.error();
  if (!r.ok()) return {};
  r.value()->BeginFrame(clear);
  list.Draw(*r.value(), CameraView(camera, width, height));
  r.value()->EndFrame();
  return r.value()->ReadPixels();
}

inline ::testing::AssertionResult PixelIs(const Bitmap& img, int x, int y, Rgba8 want, int tolerance = 2) {
  const Rgba8 got = img.At(x, y);
  auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b) && near(got.a, want.a))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(got.r) << ", " << int(got.g)
                                       << ", " << int(got.b) << ", " << int(got.a) << "), expected (" << int(want.r)
                                       << ", " << int(want.g) << ", " << int(want.b) << ", " << int(want.a) << ")";
}

}  // namespace orv::test
