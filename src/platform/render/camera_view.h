// The orthographic projection of a 2D camera onto a screen of given pixel size. A value made each
// frame from the main camera's position and the output size; owns nothing.
//
// The view is always 2 x halfHeight world units high (10.8 by default, so 16:9 shows 19.2 x 10.8).
// Wider screens show more width at the same pixels per unit; nothing is ever stretched. Screens
// narrower than 4:3 keep the 4:3 view width and get bars above and below (the viewport shrinks).
#pragma once

#include "platform/core/math.h"

namespace orv {

class CameraView {
 public:
  static constexpr float kHalfHeight = 5.4f;
  static constexpr float kNarrowestAspect = 4.0f / 3.0f;

  CameraView(Vec2 cameraPosition, int screenWidth, int screenHeight, float halfHeight = kHalfHeight);

  Vec2 CameraPosition() const { return camera_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // The part of the screen the world is drawn in, in pixels ((x, y) its top-left corner).
  const Rect& Viewport() const { return viewport_; }
  bool IsLetterboxed() const { return viewport_.height < static_cast<float>(screenHeight_); }
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  // The world rectangle the viewport shows ((x, y) its lower-left corner).
  Rect VisibleWorld() const;

  // World units (y up) to screen pixels (y down), and back.
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;

 private:
  Vec2 camera_;
  int screenWidth_, screenHeight_;
  float pixelsPerUnit_ = 1;
  Rect viewport_;
  Vec2 viewportCenter_;
};

}  // namespace orv
