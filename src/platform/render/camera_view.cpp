/*
 * Fixes the viewport, its centre and the scale in the constructor; the other methods are linear
 * maps built on those three.
 */
#include "platform/render/camera_view.h"

#include <cmath>

namespace orv {

CameraView::CameraView(Vec2 cameraPosition, int screenWidth, int screenHeight, float halfHeight)
    : camera_(cameraPosition), screenWidth_(screenWidth), screenHeight_(screenHeight) {
  // An empty or negative size counts as 1, which keeps the divisions below away from zero.
  const float w = static_cast<float>(screenWidth > 0 ? screenWidth : 1);
  const float h = static_cast<float>(screenHeight > 0 ? screenHeight : 1);
  if (halfHeight <= 0) halfHeight = kHalfHeight;
  float viewHeight = h;
  // A 600 x 800 screen gets a view 600 / (4/3) = 450 high, starting at y 175, with 450 / 10.8 =
  // 41.7 pixels per unit.
  if (w / h < kNarrowestAspect) viewHeight = std::round(w / kNarrowestAspect);
  viewport_ = {0, std::floor((h - viewHeight) / 2), w, viewHeight};
  pixelsPerUnit_ = viewHeight / (2 * halfHeight);
  viewportCenter_ = {viewport_.x + viewport_.width / 2, viewport_.y + viewport_.height / 2};
}

Rect CameraView::VisibleWorld() const {
  const float halfW = viewport_.width / 2 / pixelsPerUnit_, halfH = viewport_.height / 2 / pixelsPerUnit_;
  return {camera_.x - halfW, camera_.y - halfH, 2 * halfW, 2 * halfH};
}

Vec2 CameraView::WorldToScreen(Vec2 world) const {
  return {viewportCenter_.x + (world.x - camera_.x) * pixelsPerUnit_,
          viewportCenter_.y - (world.y - camera_.y) * pixelsPerUnit_};
}

Vec2 CameraView::ScreenToWorld(Vec2 screen) const {
  return {camera_.x + (screen.x - viewportCenter_.x) / pixelsPerUnit_,
          camera_.y - (screen.y - viewportCenter_.y) / pixelsPerUnit_};
}

}  // namespace orv
