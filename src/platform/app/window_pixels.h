// Where a point the window reports lands in the drawable's pixels, the ones the game draws and lays
// its buttons out in. SDL gives mouse positions in the window's own units (points on a high-DPI
// desktop, CSS pixels in a phone's browser) and touches as fractions of the window; at a pixel ratio
// of 3 both are a third of the drawable's pixels.
#pragma once

#include "platform/core/math.h"

namespace orv {

struct WindowPixels {
  int windowWidth = 1, windowHeight = 1;  // in the window's units
  int pixelWidth = 1, pixelHeight = 1;    // the drawable's size in pixels

  Vec2 FromWindow(float x, float y) const {
    return {x * static_cast<float>(pixelWidth) / static_cast<float>(windowWidth > 0 ? windowWidth : 1),
            y * static_cast<float>(pixelHeight) / static_cast<float>(windowHeight > 0 ? windowHeight : 1)};
  }
  // A touch, given as fractions (0..1) of the window.
  Vec2 FromTouch(float fx, float fy) const {
    return {fx * static_cast<float>(pixelWidth), fy * static_cast<float>(pixelHeight)};
  }
};

}  // namespace orv
