// Meshes rasterised once into textures and then drawn as quads. SDL's software renderer spends about
// a microsecond setting up each triangle, while a blit of the same pixels costs a fraction of that.
#include <algorithm>
#include <cmath>

#include "platform/render/renderer_impl.h"

namespace orv {

namespace {

constexpr int kExactSizeLimit = 64;  // up to this many pixels, a mesh is rasterised at its exact size
constexpr int kMaxBakeSize = 4096;   // larger meshes are drawn as triangles
constexpr int kPad = 1;              // a clear border, so the rim of the shape is never cut

// The scale step of one axis: exact pixel widths for small meshes (so particles and icons blit
// unscaled), above that eighths of an octave of the scale against the view's own pixels per unit
// (so a sprite at scale 1 is exact and an animated scale reuses a few textures).
int ScaleStep(float pixelsPerUnit, float extent, float base) {
  const float px = pixelsPerUnit * extent;
  if (px <= kExactSizeLimit) return std::max(1, static_cast<int>(std::lround(px)));
  return 1000 + static_cast<int>(std::lround(std::log2(pixelsPerUnit / base) * 8));
}

float BakeScale(int step, float extent, float base) {
  if (step < 1000) return static_cast<float>(step) / extent;
  return base * std::exp2(static_cast<float>(step - 1000) / 8);
}

}  // namespace

bool Renderer::Impl::Bake(const Mesh& mesh, const ColorTransform& bake, float bakeX, float bakeY, MeshEntry& out) {
  const Rect& b = mesh.bounds;
  // A hair under, so 19.2 units at 100 px a unit is 1920 pixels and not 1921.
  int w = static_cast<int>(std::ceil(b.width * bakeX - 0.01f)) + 2 * kPad;
  int h = static_cast<int>(std::ceil(b.height * bakeY - 0.01f)) + 2 * kPad;
  if (w > kMaxBakeSize || h > kMaxBakeSize || w <= 0 || h <= 0) return false;

  // A private software renderer over a scratch surface draws the mesh the way every frame used to,
  // for window and off-screen renderers alike, so both show the same pixels.
  SDL_Surface* scratch = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kSurfaceFormat);
  if (!scratch) return false;
  SDL_Renderer* soft = SDL_CreateSoftwareRenderer(scratch);
  if (!soft) {
    SDL_FreeSurface(scratch);
    return false;
  }
  SDL_SetRenderDrawBlendMode(soft, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(soft, 0, 0, 0, 0);
  SDL_RenderClear(soft);

  const float top = b.y + b.height;
  const bool identity = bake.IsIdentity();
  bakeVerts.resize(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vertex& v = mesh.vertices[i];
    bakeVerts[i].position = {(v.position.x - b.x) * bakeX + kPad, (top - v.position.y) * bakeY + kPad};
    bakeVerts[i].color = identity ? v.color : bake.Apply(v.color);
    bakeVerts[i].uv = v.uv;
  }
  SDL_Texture* image = nullptr;
  if (mesh.texture) {
    const Bitmap& px = mesh.texture->Pixels();
    image = SDL_CreateTexture(soft, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px.width, px.height);
    if (image) {
      SDL_UpdateTexture(image, nullptr, px.rgba.data(), px.width * 4);
      SDL_SetTextureScaleMode(image, SDL_ScaleModeLinear);
    }
  }
  for (const MeshSection& sec : mesh.sections) {
    const bool blend = !(sec.isOpaque && bake.KeepsOpaque());
    if (image) SDL_SetTextureBlendMode(image, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawBlendMode(soft, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(soft, image, reinterpret_cast<const SDL_Vertex*>(bakeVerts.data()),
                       static_cast<int>(bakeVerts.size()), mesh.indices.data() + sec.firstIndex, sec.indexCount);
  }
  SDL_RenderFlush(soft);
  if (image) SDL_DestroyTexture(image);
  SDL_DestroyRenderer(soft);

  // Blending onto a clear surface leaves premultiplied colour (rgb x alpha); the texture is drawn
  // with straight alpha, so divide it back out.
  bakePixels.resize(static_cast<size_t>(w) * h);
  bool opaque = true;  // inside the clear border
  SDL_LockSurface(scratch);
  const auto* scratchPixels = static_cast<const std::uint32_t*>(scratch->pixels);
  const int scratchPitch = scratch->pitch / 4;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(scratch->pixels) +
                                                             static_cast<size_t>(y) * scratch->pitch);
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = row[x];
      const std::uint32_t a = p >> 24;
      if (a != 255 && x >= kPad && y >= kPad && x < w - kPad && y < h - kPad) opaque = false;
      if (a != 0 && a != 255) {
        auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
      }
      bakePixels[static_cast<size_t>(y) * w + x] = p;
    }
  }
  // An opaque mesh (a sky) loses its border and its alpha: then it is a plain copy, the fastest blit.
  const int cut = opaque ? kPad : 0;
  // The off-screen frame blits the premultiplied pixels as they came out.
  if (surface)
    out.image = PremulImage::FromPremultiplied(scratchPixels + static_cast<size_t>(cut) * scratchPitch + cut,
                                               scratchPitch, w - 2 * cut, h - 2 * cut);
  SDL_UnlockSurface(scratch);
  SDL_FreeSurface(scratch);

  SDL_Texture* t = SDL_CreateTexture(renderer, opaque ? kOpaqueFormat : kSurfaceFormat, SDL_TEXTUREACCESS_STATIC,
                                     w - 2 * cut, h - 2 * cut);
  if (!t) return false;
  SDL_UpdateTexture(t, nullptr, bakePixels.data() + static_cast<size_t>(cut) * w + cut, w * 4);
  w -= 2 * cut;
  h -= 2 * cut;
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  out.texture = t;
  out.width = w;
  out.height = h;
  out.originX = -b.x * bakeX + kPad - cut;
  out.originY = top * bakeY + kPad - cut;
  out.bakeX = bakeX;
  out.bakeY = bakeY;
  out.isOpaque = opaque;
  ++baked;
  return true;
}

void Renderer::Impl::DropUnusedMeshes() {
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (frame - it->second.lastFrame > kMeshKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
}

bool Renderer::DrawMeshCached(const Mesh& mesh, const ColorTransform& bake, Rgba8 modulate,
                              const MeshPlacement& placement) {
  if (mesh.empty() || modulate.a == 0) return true;
  const float ax = std::fabs(placement.pixelsPerUnit.x), ay = std::fabs(placement.pixelsPerUnit.y);
  if (ax <= 0 || ay <= 0) return true;
  const float ex = std::max(mesh.bounds.width, 1e-3f), ey = std::max(mesh.bounds.height, 1e-3f);

  const float base = placement.basePixelsPerUnit > 0 ? placement.basePixelsPerUnit : 1;
  MeshKey key;
  key.mesh = mesh.serial;
  key.base = static_cast<int>(std::lround(base * 64));
  key.stepX = ScaleStep(ax, ex, base);
  key.stepY = ScaleStep(ay, ey, base);
  for (int i = 0; i < 3; ++i) {
    key.colour[i] = Rgba8::ToByte(bake.mul[i]);
    key.colour[3 + i] = Rgba8::ToByte(bake.add[i]);
  }
  auto it = impl_->meshes.find(key);
  if (it == impl_->meshes.end()) {
    MeshEntry e;
    if (!impl_->Bake(mesh, bake, BakeScale(key.stepX, ex, base), BakeScale(key.stepY, ey, base), e)) return false;
    it = impl_->meshes.emplace(key, std::move(e)).first;
  }
  MeshEntry& e = it->second;
  e.lastFrame = impl_->frame;

  // Within a pixel of the rasterised size, blit unscaled: SDL's scaled path is several times slower.
  float w = e.width * ax / e.bakeX, h = e.height * ay / e.bakeY;
  if (std::fabs(w - e.width) < 1) w = static_cast<float>(e.width);
  if (std::fabs(h - e.height) < 1) h = static_cast<float>(e.height);
  const float sx = w / e.width, sy = h / e.height;
  const bool flipX = placement.pixelsPerUnit.x < 0, flipY = placement.pixelsPerUnit.y < 0;
  const float ox = (flipX ? e.width - e.originX : e.originX) * sx;
  const float oy = (flipY ? e.height - e.originY : e.originY) * sy;
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);

  float turn = std::fmod(placement.rotationDeg, 360.0f);
  if (turn < 0) turn += 360;
  const bool unturned = turn < 0.01f || turn > 359.99f;
  // Whole pixels, so a blit never lands half a pixel off what the next frame shows.
  const float left = std::floor(placement.origin.x - ox + 0.5f), top = std::floor(placement.origin.y - oy + 0.5f);

  if (e.image && impl_->isOwnBlitting && unturned && w == e.width && h == e.height) {
    SDL_RenderFlush(impl_->renderer);  // what SDL has queued goes below
    if (flipX && !e.mirrored) e.mirrored = e.image->MirroredX();
    BlitOver(impl_->Target(), flipX ? *e.mirrored : *e.image, static_cast<int>(left), static_cast<int>(top), flipY,
             modulate);
    ++impl_->drawCalls;
    ++impl_->ownBlits;
    return true;
  }

  SDL_SetTextureColorMod(e.texture, modulate.r, modulate.g, modulate.b);
  SDL_SetTextureAlphaMod(e.texture, modulate.a);
  SDL_SetTextureBlendMode(e.texture, e.isOpaque && modulate.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (unturned) {
    const SDL_FRect dst{left, top, w, h};
    if (flip)
      SDL_RenderCopyExF(impl_->renderer, e.texture, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    else
      SDL_RenderCopyF(impl_->renderer, e.texture, nullptr, &dst);
  } else {
    const SDL_FRect dst{placement.origin.x - ox, placement.origin.y - oy, w, h};
    const SDL_FPoint centre{ox, oy};
    // SDL turns clockwise on a y-down screen; the world turns counter-clockwise.
    SDL_RenderCopyExF(impl_->renderer, e.texture, nullptr, &dst, -placement.rotationDeg, &centre,
                      static_cast<SDL_RendererFlip>(flip));
  }
  ++impl_->drawCalls;
  return true;
}

}  // namespace orv
