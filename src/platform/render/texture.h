// Pixels that meshes sample: a PNG sprite's image or a generated one. Shared by the sprites that use it
// (`std::shared_ptr`); each renderer uploads it on first use and keeps the upload by `Serial()`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/bitmap.h"
#include "platform/core/result.h"

namespace orv {

class Texture {
 public:
  explicit Texture(Bitmap pixels);

  static std::shared_ptr<Texture> FromImage(Bitmap pixels) { return std::make_shared<Texture>(std::move(pixels)); }
  static Result<std::shared_ptr<Texture>> LoadFile(const std::string& path);

  const Bitmap& Pixels() const { return pixels_; }
  int Width() const { return pixels_.width; }
  int Height() const { return pixels_.height; }
  // Unique for the life of the process, so a renderer's upload cache never mistakes one texture for another.
  std::uint64_t Serial() const { return serial_; }

 private:
  Bitmap pixels_;
  std::uint64_t serial_;
};

}  // namespace orv
