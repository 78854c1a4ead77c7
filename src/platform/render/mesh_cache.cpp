// Meshes rasterised once into textures and then drawn as quads. SDL's software renderer spends about
// a microsecond setting up each triangle, while a blit of the same pixels costs a fraction of that.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/renderer_impl.h"
#include "platform/render/worker_pool.h"

namespace orv {

namespace {

constexpr int kExactSizeLimit = 64;  // up to this many pixels, a mesh is rasterised at its exact size
// Larger meshes are drawn as triangles. A window's textures stay within what phone GPUs take; the
// off-screen frame keeps its pixels in memory and clips its blits, so a level's long ground strips
// (up to 9,000 px at 1080 lines) are rasterised once too.
constexpr int kMaxBakeSize = 4096;
constexpr int kMaxOffscreenBakeSize = 16384;
constexpr long long kMaxOffscreenBakePixels = 24ll << 20;
constexpr int kPad = 1;              // a clear border, so the rim of the shape is never cut

// The scale step of one axis: exact pixel widths for small meshes (so particles and icons blit
// unscaled), above that eighths of an octave of the scale against the view's own pixels per unit
// (so a sprite at scale 1 is exact and an animated scale reuses a few textures). The off-screen
// frame keeps exact pixel sizes throughout (`exact`): its scaled blits pick nearest pixels, which
// showed as uneven edges and cost twice an unscaled blit, and a screenshot draws one frame anyway.
constexpr int kOctaveSteps = 1 << 20;  // step values from here on are octave steps
int ScaleStep(float pixelsPerUnit, float extent, float base, bool exact) {
  const float px = pixelsPerUnit * extent;
  if (px <= kExactSizeLimit || (exact && px < kOctaveSteps)) return std::max(1, static_cast<int>(std::lround(px)));
  return kOctaveSteps + static_cast<int>(std::lround(std::log2(pixelsPerUnit / base) * 8));
}

float BakeScale(int step, float extent, float base) {
  if (step < kOctaveSteps) return static_cast<float>(step) / extent;
  return base * std::exp2(static_cast<float>(step - kOctaveSteps) / 8);
}

// Where a turned blit puts an image w x h pixels drawn at w x h on screen: scaled by (sx, sy) to that
// box, mirrored in it, turned by `rad` counter-clockwise about its pixel (ox, oy) (measured in the
// mirrored box), which lands on `origin`; as SDL places a turned copy.
ImagePlacement Turning(float rad, float sx, float sy, bool flipX, bool flipY, float w, float h, float ox, float oy,
                       Vec2 origin) {
  const float c = std::cos(rad), s = std::sin(rad);
  const float du = flipX ? -sx : sx, dv = flipY ? -sy : sy;
  const float qx = (flipX ? w : 0) - ox, qy = (flipY ? h : 0) - oy;
  return {c * du, s * dv, c * qx + s * qy + origin.x, -s * du, c * dv, -s * qx + c * qy + origin.y};
}

}  // namespace

SDL_Texture* Renderer::Impl::StraightTexture(const std::uint32_t* premultiplied, int pitch, int w, int h, bool opaque) {
  // Blending onto a clear surface leaves premultiplied colour (rgb x alpha); the texture is drawn
  // with straight alpha, so divide it back out.
  bakePixels.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = premultiplied + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = row[x];
      const std::uint32_t a = p >> 24;
      if (a != 0 && a != 255) {
        auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
      }
      bakePixels[static_cast<size_t>(y) * w + x] = p;
    }
  }
  SDL_Texture* t = SDL_CreateTexture(renderer, opaque ? kOpaqueFormat : kSurfaceFormat, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, bakePixels.data(), w * 4);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  return t;
}

bool Renderer::Impl::PlanBake(const Mesh& mesh, const ColorTransform& bake, float bakeX, float bakeY, BakeJob& job) const {
  const Rect& b = mesh.bounds;
  // A hair under, so 19.2 units at 100 px a unit is 1920 pixels and not 1921.
  const int w = static_cast<int>(std::ceil(b.width * bakeX - 0.01f)) + 2 * kPad;
  const int h = static_cast<int>(std::ceil(b.height * bakeY - 0.01f)) + 2 * kPad;
  if (w <= 0 || h <= 0) return false;
  const int limit = surface ? kMaxOffscreenBakeSize : kMaxBakeSize;
  if (w > limit || h > limit || (surface && static_cast<long long>(w) * h > kMaxOffscreenBakePixels)) return false;
  job.mesh = &mesh;
  job.bake = bake;
  job.bakeX = bakeX;
  job.bakeY = bakeY;
  job.width = w;
  job.height = h;
  job.entry.isOpaque = true;
  // Not cleared here: each band clears its own rows, on the thread that rasterises them.
  job.pixels.resize(static_cast<size_t>(w) * h);
  return true;
}

// Thread-safe: each call has its own SDL software renderer over the job's image, clipped to its own
// rows, so bands drawn on several threads write apart and get the pixels the whole image would.
bool RasteriseRows(BakeJob& job, int y0, int y1) {
  const Mesh& mesh = *job.mesh;
  const int w = job.width;
  std::memset(job.pixels.data() + static_cast<size_t>(y0) * w, 0, static_cast<size_t>(y1 - y0) * w * 4);
  // A private software renderer over the image draws the mesh the way every frame used to, for
  // window and off-screen renderers alike, so both show the same pixels.
  SDL_Surface* scratch = SDL_CreateRGBSurfaceWithFormatFrom(job.pixels.data(), w, job.height, 32, w * 4, kSurfaceFormat);
  if (!scratch) return false;
  SDL_Renderer* soft = SDL_CreateSoftwareRenderer(scratch);
  if (!soft) {
    SDL_FreeSurface(scratch);
    return false;
  }
  if (y0 > 0 || y1 < job.height) {
    const SDL_Rect band{0, y0, w, y1 - y0};
    SDL_RenderSetClipRect(soft, &band);
  }
  const Rect& b = mesh.bounds;
  const float top = b.y + b.height;
  const bool identity = job.bake.IsIdentity();
  std::vector<Vertex> verts(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vertex& v = mesh.vertices[i];
    verts[i].position = {(v.position.x - b.x) * job.bakeX + kPad + kSoftwareRounding,
                         (top - v.position.y) * job.bakeY + kPad + kSoftwareRounding};
    verts[i].color = identity ? v.color : job.bake.Apply(v.color);
    verts[i].uv = v.uv;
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
    const bool blend = !(sec.isOpaque && job.bake.KeepsOpaque());
    if (image) SDL_SetTextureBlendMode(image, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawBlendMode(soft, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(soft, image, reinterpret_cast<const SDL_Vertex*>(verts.data()), static_cast<int>(verts.size()),
                       mesh.indices.data() + sec.firstIndex, sec.indexCount);
  }
  SDL_RenderFlush(soft);
  if (image) SDL_DestroyTexture(image);
  SDL_DestroyRenderer(soft);
  SDL_FreeSurface(scratch);
  return true;
}

bool Renderer::Impl::FinishEntry(BakeJob& job) {
  if (!surface) {
    MeshEntry& out = job.entry;
    const int cut = out.isOpaque ? kPad : 0;
    out.texture = StraightTexture(job.pixels.data() + static_cast<size_t>(cut) * job.width + cut, job.width, out.width,
                                  out.height, out.isOpaque);
    job.pixels = PixelBuffer();
    if (!out.texture) return false;
  }
  ++baked;
  return true;
}

bool Renderer::Impl::Bake(const Mesh& mesh, const ColorTransform& bake, float bakeX, float bakeY, MeshEntry& out) {
  BakeJob job;
  if (!PlanBake(mesh, bake, bakeX, bakeY, job)) return false;
  RasteriseJobs(&job, 1, 0);
  if (job.failed || !FinishEntry(job)) return false;
  out = std::move(job.entry);
  return true;
}

void Renderer::Impl::RasteriseJobs(BakeJob* jobs, size_t count, int helpers) {
  // Rows of one mesh rasterise independently, so a large one is cut into bands that threads share.
  struct Task {
    BakeJob* job;
    int y0, y1;
    bool opaque = true;  // its rows inside the clear border, then its rows of the entry's image
    bool failed = false;
  };
  std::vector<Task> tasks;
  for (size_t j = 0; j < count; ++j) {
    BakeJob& job = jobs[j];
    const long long pixels = static_cast<long long>(job.width) * job.height;
    const int bands = static_cast<int>(std::clamp<long long>(pixels / kBakeBandPixels, 1, std::max(1, job.height / 16)));
    const int rows = (job.height + bands - 1) / bands;
    for (int y = 0; y < job.height; y += rows) tasks.push_back({&job, y, std::min(job.height, y + rows)});
  }
  const int n = static_cast<int>(tasks.size());
  WorkerPool::Shared().Run(n, helpers, [&](int i) {
    Task& t = tasks[static_cast<size_t>(i)];
    t.failed = !RasteriseRows(*t.job, t.y0, t.y1);
    const int w = t.job->width;
    const std::uint32_t* px = t.job->pixels.data();
    for (int y = std::max(t.y0, kPad); y < std::min(t.y1, t.job->height - kPad) && t.opaque; ++y)
      for (int x = kPad; x < w - kPad; ++x)
        if (px[static_cast<size_t>(y) * w + x] >> 24 != 255) {
          t.opaque = false;
          break;
        }
  });
  for (const Task& t : tasks) {
    t.job->failed |= t.failed;
    t.job->entry.isOpaque &= t.opaque;
  }
  for (size_t j = 0; j < count; ++j) {
    BakeJob& job = jobs[j];
    MeshEntry& out = job.entry;
    // An opaque mesh (a sky) loses its border and its alpha: then it is a plain copy, the fastest blit.
    const int cut = out.isOpaque ? kPad : 0;
    out.width = job.width - 2 * cut;
    out.height = job.height - 2 * cut;
    const Rect& b = job.mesh->bounds;
    out.originX = -b.x * job.bakeX + kPad - cut;
    out.originY = (b.y + b.height) * job.bakeY + kPad - cut;
    out.bakeX = job.bakeX;
    out.bakeY = job.bakeY;
    // The off-screen frame blits the premultiplied pixels as they came out, and makes an SDL texture
    // only if SDL has to draw the mesh (turned); a window's GPU draws textures (FinishEntry).
    if (surface && !job.failed) out.image = PremulImage::Sized(out.width, out.height);
  }
  if (!surface) return;
  WorkerPool::Shared().Run(n, helpers, [&](int i) {
    Task& t = tasks[static_cast<size_t>(i)];
    BakeJob& job = *t.job;
    if (job.failed) return;
    const int cut = job.entry.isOpaque ? kPad : 0;
    const int y0 = std::max(t.y0 - cut, 0), y1 = std::min(t.y1 - cut, job.entry.height);
    t.opaque = y0 >= y1 ||
               job.entry.image->ConvertRows(job.pixels.data() + static_cast<size_t>(y0 + cut) * job.width + cut,
                                            job.width, y0, y1);
  });
  for (size_t j = 0; j < count; ++j)
    if (jobs[j].entry.image) {
      jobs[j].entry.image->isOpaque = true;
      jobs[j].entry.image->RowsDone();
    }
  for (const Task& t : tasks)
    if (t.job->entry.image) t.job->entry.image->isOpaque &= t.opaque;
  for (size_t j = 0; j < count; ++j) jobs[j].pixels = PixelBuffer();
}

void Renderer::Impl::BakeNoted() {
  if (noted.empty()) return;
  long long total = 0;
  for (const BakeJob& job : noted) total += static_cast<long long>(job.width) * job.height;
  // Threads only where there is enough to share: a few icons cost less than waking them.
  RasteriseJobs(noted.data(), noted.size(), total < kBakeBandPixels ? 0 : WorkerPool::kMaxHelpers);
  for (BakeJob& job : noted) {
    if (job.failed || !FinishEntry(job)) continue;  // drawn as it comes, by the one-at-a-time path
    meshes.emplace(job.key, std::move(job.entry));
  }
  noted.clear();
  notedKeys.clear();
}

void Renderer::Impl::DropUnusedMeshes() {
  for (auto it = meshes.begin(); it != meshes.end();) {
    auto& turned = it->second.turned;
    const bool unused = frame - it->second.lastFrame > kMeshKeepFrames;
    for (auto t = turned.begin(); t != turned.end();) {
      if (unused || frame - t->second.lastFrame > kMeshKeepFrames) {
        turnedBytes -= static_cast<long long>(t->second.image.pixels.size()) * 4;
        t = turned.erase(t);
      } else {
        ++t;
      }
    }
    if (unused) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
}

const TurnedImage* Renderer::Impl::Turned(MeshEntry& e, float turnDeg, bool flipX, bool flipY) {
  const float ox = flipX ? e.width - e.originX : e.originX, oy = flipY ? e.height - e.originY : e.originY;
  // The farthest pixel from the origin, the same whichever way the image is mirrored.
  const int reach = static_cast<int>(std::ceil(std::hypot(std::max(ox, e.width - ox), std::max(oy, e.height - oy)))) + 1;
  const int steps = reach <= kTurnedReachSmall ? 256 : reach <= kTurnedReachLarge ? 512 : 0;
  if (steps == 0) return nullptr;
  const int step = static_cast<int>(std::lround(turnDeg * (static_cast<float>(steps) / 360.0f))) % steps;
  const int key = step * 4 + (flipX ? 1 : 0) + (flipY ? 2 : 0);
  auto it = e.turned.find(key);
  if (it == e.turned.end()) {
    const int side = 2 * reach;
    if (turnedBytes + 4ll * side * side > kTurnedBytes) return nullptr;
    // The image placed as a turned blit places it, about an origin on a whole pixel of a clear scratch
    // image big enough for any turn.
    const float rad = static_cast<float>(step) * (360.0f / static_cast<float>(steps)) * kDegToRad;
    scratchPixels.assign(static_cast<size_t>(side) * side, 0u);
    const ImagePlacement at = Turning(rad, 1, 1, flipX, flipY, static_cast<float>(e.width), static_cast<float>(e.height),
                                      ox, oy, {static_cast<float>(reach), static_cast<float>(reach)});
    BlitPlaced({scratchPixels.data(), side, side, side, 0}, *e.image, at, Rgba8{});
    TurnedImage t;
    t.image = PremulImage::FromPremultiplied(scratchPixels.data(), side, side, side);
    t.originX = t.originY = reach;
    turnedBytes += static_cast<long long>(t.image.pixels.size()) * 4;
    it = e.turned.emplace(key, std::move(t)).first;
  }
  it->second.lastFrame = frame;
  return &it->second;
}

bool Renderer::Impl::KeyFor(const Mesh& mesh, const ColorTransform& bake, const MeshPlacement& placement, MeshKey& key,
                            float& bakeX, float& bakeY) const {
  const float ax = std::fabs(placement.pixelsPerUnit.x), ay = std::fabs(placement.pixelsPerUnit.y);
  if (ax <= 0 || ay <= 0) return false;
  const float ex = std::max(mesh.bounds.width, 1e-3f), ey = std::max(mesh.bounds.height, 1e-3f);
  const float base = placement.basePixelsPerUnit > 0 ? placement.basePixelsPerUnit : 1;
  key.mesh = mesh.serial;
  key.base = static_cast<int>(std::lround(base * 64));
  const bool exact = surface != nullptr;
  key.stepX = ScaleStep(ax, ex, base, exact);
  key.stepY = ScaleStep(ay, ey, base, exact);
  for (int i = 0; i < 3; ++i) {
    key.colour[i] = Rgba8::ToByte(bake.mul[i]);
    key.colour[3 + i] = Rgba8::ToByte(bake.add[i]);
  }
  bakeX = BakeScale(key.stepX, ex, base);
  bakeY = BakeScale(key.stepY, ey, base);
  return true;
}

void Renderer::NoteMesh(const Mesh& mesh, const ColorTransform& bake, Rgba8 modulate, const MeshPlacement& placement) {
  if (mesh.empty() || modulate.a == 0) return;
  MeshKey key;
  float bakeX, bakeY;
  if (!impl_->KeyFor(mesh, bake, placement, key, bakeX, bakeY)) return;
  if (impl_->meshes.count(key) || !impl_->notedKeys.insert(key).second) return;
  BakeJob job;
  job.key = key;
  if (impl_->PlanBake(mesh, bake, bakeX, bakeY, job)) impl_->noted.push_back(std::move(job));
}

void Renderer::BakeNotedMeshes() { impl_->BakeNoted(); }

bool Renderer::DrawMeshCached(const Mesh& mesh, const ColorTransform& bake, Rgba8 modulate,
                              const MeshPlacement& placement) {
  if (mesh.empty() || modulate.a == 0) return true;
  MeshKey key;
  float bakeX, bakeY;
  if (!impl_->KeyFor(mesh, bake, placement, key, bakeX, bakeY)) return true;
  const float ax = std::fabs(placement.pixelsPerUnit.x), ay = std::fabs(placement.pixelsPerUnit.y);
  auto it = impl_->meshes.find(key);
  if (it == impl_->meshes.end()) {
    MeshEntry e;
    if (!impl_->Bake(mesh, bake, bakeX, bakeY, e)) return false;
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

  if (e.image && impl_->isOwnBlitting) {
    const bool unscaled = w == e.width && h == e.height;
    if (unturned && unscaled) {
      if (flipX && !e.mirrored) e.mirrored = e.image->MirroredX();
      impl_->queue.Blit(flipX ? *e.mirrored : *e.image, static_cast<int>(left), static_cast<int>(top), flipY, modulate);
    } else if (const TurnedImage* t = unscaled ? impl_->Turned(e, turn, flipX, flipY) : nullptr) {
      // Turned to the nearest step, placed on whole pixels as unturned blits are.
      impl_->queue.Blit(t->image, static_cast<int>(std::floor(placement.origin.x + 0.5f)) - t->originX,
                        static_cast<int>(std::floor(placement.origin.y + 0.5f)) - t->originY, false, modulate);
    } else {
      // As SDL places it: scaled to w x h, mirrored in that box, turned about the origin's pixel (an
      // unturned one from the whole pixel its corner lands on).
      const ImagePlacement at = unturned ? Turning(0, sx, sy, flipX, flipY, w, h, 0, 0, {left, top})
                                         : Turning(placement.rotationDeg * kDegToRad, sx, sy, flipX, flipY, w, h, ox, oy,
                                                   placement.origin);
      impl_->queue.Placed(*e.image, at, modulate);
    }
    ++impl_->drawCalls;
    ++impl_->ownBlits;
    return true;
  }

  impl_->SdlDraws();
  if (!e.texture) {
    e.texture = impl_->StraightTexture(e.image->pixels.data(), e.image->width, e.width, e.height, e.isOpaque);
    if (!e.texture) return true;  // SDL refused: the mesh is missing from this frame, as before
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
