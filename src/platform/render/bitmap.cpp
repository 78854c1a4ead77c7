/*
 * Gives bounds-checked access to single pixels and moves whole images between the byte vector and
 * image files through SDL surfaces. Loading copies the pixels out of SDL's memory, while saving
 * lends the vector to SDL without a copy.
 */
#include "platform/render/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace orv {

Rgba8 Bitmap::At(int x, int y) const {
  if (!Contains(x, y)) return {0, 0, 0, 0};
  // At width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. The cast widens the product
  // before it can overflow an int.
  const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Bitmap::Set(int x, int y, Rgba8 c) {
  if (!Contains(x, y)) return;
  std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
}

Result<Bitmap> Bitmap::LoadFile(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return Result<Bitmap>::Fail(path + ": cannot read image (" + IMG_GetError() + ")");
  // RGBA32 means the bytes lie as r, g, b, a in memory whatever the machine's byte order.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return Result<Bitmap>::Fail(path + ": cannot convert image (" + SDL_GetError() + ")");
  Bitmap img(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be larger than width * 4.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&img.rgba[static_cast<size_t>(y) * img.width * 4],
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(img.width) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return Result<Bitmap>::Ok(std::move(img));
}

std::string Bitmap::SavePng(const std::string& path) const {
  if (width <= 0 || height <= 0) return path + ": nothing to save (empty image)";
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                                      32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return path + ": " + SDL_GetError();
  const int rc = IMG_SavePNG(s, path.c_str());
  // Frees only the surface header; the pixels still belong to rgba.
  SDL_FreeSurface(s);
  if (rc != 0) return path + ": cannot write PNG (" + IMG_GetError() + ")";
  return {};
}

}  // namespace orv
