/*
 * Numbers textures as they are built from bitmaps and loads image files into shared ones.
 */
#include "platform/render/texture.h"

#include <atomic>

namespace orv {

namespace {
// Atomic, so textures built on different threads still get different serials.
std::atomic<std::uint64_t> nextSerial{1};
}

Texture::Texture(Bitmap pixels) : pixels_(std::move(pixels)), serial_(nextSerial++) {}

Result<std::shared_ptr<Texture>> Texture::LoadFile(const std::string& path) {
  auto img = Bitmap::LoadFile(path);
  if (!img.ok()) return Result<std::shared_ptr<Texture>>::Fail(img.error());
  return Result<std::shared_ptr<Texture>>::Ok(FromImage(std::move(img.value())));
}

}  // namespace orv
