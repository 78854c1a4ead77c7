// A block of RGBA pixels in memory (rows top to bottom, 4 bytes a pixel, no padding).
// What `Renderer::ReadPixels` answers and what PNG textures are loaded into; a plain value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/render/rgba8.h"

namespace orv {

struct Bitmap {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // The pixel at (x, y), x to the right and y down from the top-left; transparent black outside.
  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 c);

  // Reads a PNG (or any format SDL_image knows) into RGBA bytes.
  static Result<Bitmap> LoadFile(const std::string& path);
  // Writes the pixels as a PNG; answers an error text, empty on success.
  std::string SavePng(const std::string& path) const;
};

}  // namespace orv
