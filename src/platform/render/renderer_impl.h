// Private to platform_render: the SDL state behind a Renderer, shared by renderer.cpp (frames, triangles,
// text) and mesh_cache.cpp (meshes rasterised once into textures, then blitted).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/blit_queue.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_internal.h"
#include "platform/render/span_blitter.h"
#include "platform/render/texture.h"

namespace orv {

// SDL's software blitters have their fast paths for ARGB8888; with RGBA8888 the same scene measured
// about 1.5 times slower. ReadPixels converts, so callers always see RGBA bytes.
inline constexpr Uint32 kSurfaceFormat = SDL_PIXELFORMAT_ARGB8888;
// The off-screen frame has no alpha: SDL's fast blending blitters want a destination without one
// (blending into ARGB8888 took the generic path, about 1.5 times slower). Opaque textures use it too,
// so copying them is a plain copy.
inline constexpr Uint32 kOutputFormat = SDL_PIXELFORMAT_RGB888;
inline constexpr Uint32 kOpaqueFormat = SDL_PIXELFORMAT_RGB888;

// SDL's software renderer cuts each vertex to the whole pixel below (its triangles then cover the pixels
// whose centres fall inside), so a shape lost up to a pixel at its right and bottom edges: a sky as wide
// as the screen left the last column unpainted. Half a pixel added first makes the cut a rounding.
inline constexpr float kSoftwareRounding = 0.5f;

// Text and rasterised meshes not drawn for this many frames are dropped, so changing labels and
// animated scales stay bounded.
inline constexpr int kTextKeepFrames = 120;
inline constexpr int kMeshKeepFrames = 120;

struct TextEntry {
  SDL_Texture* texture = nullptr;  // made when SDL draws it (a GPU window, or our blitter off)
  SDL_Surface* surface = nullptr;  // as rendered (straight alpha), until a texture is made of it
  std::optional<PremulImage> image;  // a frame in memory: the same premultiplied, for our own blitter
  int width = 0, height = 0;
  long long lastFrame = 0;
  void Release() {
    if (texture) SDL_DestroyTexture(texture);
    if (surface) SDL_FreeSurface(surface);
    texture = nullptr;
    surface = nullptr;
  }
};

// One mesh rasterised at one scale step through one colour transform.
struct MeshKey {
  std::uint64_t mesh = 0;
  int base = 0;  // the view's pixels per unit, in 64ths
  int stepX = 0, stepY = 0;
  std::uint8_t colour[7] = {};  // the bake transform, quantised (mul r g b, add r g b, 1 spare)
  bool operator==(const MeshKey& o) const {
    return mesh == o.mesh && base == o.base && stepX == o.stepX && stepY == o.stepY && std::equal(colour, colour + 7, o.colour);
  }
};
struct MeshKeyHash {
  size_t operator()(const MeshKey& k) const {
    std::uint64_t h = k.mesh * 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(k.stepX) << 32) ^
                      static_cast<std::uint32_t>(k.stepY) ^ (static_cast<std::uint64_t>(k.base) << 48);
    for (std::uint8_t c : k.colour) h = h * 1099511628211ull ^ c;
    return static_cast<size_t>(h);
  }
};
// A rasterised mesh turned to one of a number of angle steps (and mirrored as drawn), made once from
// its image by the same nearest sampling a turned blit uses, then blitted unturned: a turned blit
// samples every pixel of its turned box each frame (about 1 ns a pixel, the gathers missing the
// cache), an unturned one skips clear runs and copies opaque ones. The steps keep every pixel within
// one of where the exact turn puts it: 256 (half a step is 0.7 degrees) for images reaching up to
// 80 px from the mesh origin, 512 up to 160 px; farther, or once the turned images of all meshes
// hold kTurnedBytes, meshes are sampled as they are drawn.
inline constexpr int kTurnedReachSmall = 80, kTurnedReachLarge = 160;
inline constexpr long long kTurnedBytes = 128ll << 20;
struct TurnedImage {
  PremulImage image;
  int originX = 0, originY = 0;  // the pixel the mesh origin lands on
  long long lastFrame = 0;
};

struct MeshEntry {
  SDL_Texture* texture = nullptr;  // off-screen: made when SDL first has to draw it
  int width = 0, height = 0;
  float originX = 0, originY = 0;  // where the mesh origin sits in the texture, pixels
  float bakeX = 1, bakeY = 1;      // pixels per mesh unit it was rasterised at
  bool isOpaque = false;
  long long lastFrame = 0;
  // Off-screen only: the same pixels premultiplied for our own blitter, and mirrored once drawn so.
  std::optional<PremulImage> image, mirrored;
  std::unordered_map<int, TurnedImage> turned;  // by angle step x 4 + mirroring
};

using PixelBuffer = std::vector<std::uint32_t, UninitialisedAllocator<std::uint32_t>>;
// A mesh being rasterised: what to draw, the pixels it is drawn into (premultiplied ARGB, width x
// height, clear border included), and the entry they become.
struct BakeJob {
  MeshKey key;
  const Mesh* mesh = nullptr;
  ColorTransform bake;
  float bakeX = 1, bakeY = 1;
  int width = 0, height = 0;
  PixelBuffer pixels;
  MeshEntry entry;  // isOpaque: until rasterised, whether every pixel may still be
  bool failed = false;
};
// Rasterises rows [y0, y1) of the job's image into its pixels; safe on any thread, one band each.
bool RasteriseRows(BakeJob& job, int y0, int y1);
// Meshes noted for a frame are rasterised together in bands of about this many pixels, shared
// between the renderer's threads.
inline constexpr long long kBakeBandPixels = 128 * 1024;

struct Renderer::Impl {
  SDL_Renderer* renderer = nullptr;
  // The frame in memory: off-screen, and a window without a GPU (composed here, then presented).
  SDL_Surface* surface = nullptr;
  bool isOffscreen = false;
  // A composed window: the window, and its framebuffer (SDL's window surface) when the frame is not
  // drawn straight into it.
  SDL_Window* window = nullptr;
  SDL_Surface* windowSurface = nullptr;
  void* windowPixels = nullptr;
  bool isDirect = false;  // `surface` is the window's framebuffer itself
  int width = 0, height = 0;
  long long frame = 0;
  int drawCalls = 0, drawCallsLastFrame = 0;
  int baked = 0, bakedLastFrame = 0;
  int ownBlits = 0, ownBlitsLastFrame = 0;
  double redrawnLastFrame = 1;
  std::unordered_map<std::uint64_t, SDL_Texture*> textures;
  std::unordered_map<std::string, TextEntry> texts;
  std::unordered_map<MeshKey, MeshEntry, MeshKeyHash> meshes;
  std::string textKey;  // reused to build cache keys without allocating each call
  std::vector<std::uint32_t> bakePixels;
  // Meshes a frame is about to draw that are not rasterised yet (Renderer::NoteMesh).
  std::vector<BakeJob> noted;
  std::unordered_set<MeshKey, MeshKeyHash> notedKeys;
  bool isSoftware = false;    // SDL's software renderer (off-screen, or a window without a GPU one)
  std::vector<Vertex> roundedVerts;  // triangles for it, moved by kSoftwareRounding
  bool isOwnBlitting = true;  // off-screen: rasterised meshes, rects and the clear through span_blitter
  BlitQueue queue;            // our blits since the last flush, drawn band by band
  bool keepNext = false;
  std::function<void()> beforePresent;
  std::unique_ptr<Bitmap> kept;

  ~Impl() {
    for (auto& [k, t] : textures) SDL_DestroyTexture(t);
    for (auto& [k, e] : texts) e.Release();
    for (auto& [k, e] : meshes)
      if (e.texture) SDL_DestroyTexture(e.texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }

  // A window's drawable size changes under us (resizes, fullscreen); a composed window's frame follows.
  void RefreshSize() {
    if (isOffscreen) return;
    if (!window) {
      SDL_GetRendererOutputSize(renderer, &width, &height);
      return;
    }
    SDL_Surface* ws = SDL_GetWindowSurface(window);
    if (!ws || (ws == windowSurface && ws->pixels == windowPixels && ws->w == width && ws->h == height)) return;
    Compose(ws);
  }
  // Makes the composed window's frame for its framebuffer `ws` (after a resize SDL makes a new one):
  // the frame is `ws`'s own pixels when they are in our format, else a surface of its size copied to
  // it. What was made on the old software renderer (text, textures) goes with it; rasterised meshes stay.
  bool Compose(SDL_Surface* ws);

  // The off-screen frame as our blitter writes it (a plain surface, never locked or run-length coded).
  BlitTarget Target() const {
    return {static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
  }

  // Draws our queued blits over what SDL has queued; call before SDL draws or the frame is read.
  void FlushOwn() {
    if (queue.empty()) return;
    SDL_RenderFlush(renderer);
    queue.Flush(Target());
  }
  // Call before SDL draws into the frame: our queued blits go first, and the queue's frame is no
  // longer the one it drew.
  void SdlDraws() {
    FlushOwn();
    queue.ForgetFrame();
  }

  SDL_Texture* Upload(const Texture& tex);
  // A texture of premultiplied pixels (`pitch` apart) divided back to straight alpha.
  SDL_Texture* StraightTexture(const std::uint32_t* premultiplied, int pitch, int w, int h, bool opaque);
  // The cache key of `mesh` drawn at `placement` through `bake`, and the pixels per unit it is
  // rasterised at; false for a placement of no size.
  bool KeyFor(const Mesh& mesh, const ColorTransform& bake, const MeshPlacement& placement, MeshKey& key, float& bakeX,
              float& bakeY) const;
  // Rasterises `mesh` into a new entry; false when it cannot (too large, or SDL refused).
  bool Bake(const Mesh& mesh, const ColorTransform& bake, float bakeX, float bakeY, MeshEntry& out);
  // The steps of a bake: its size (false when too large to rasterise); rasterising it with others,
  // in bands shared with up to `helpers` threads, into the entries' place and images; its texture
  // where the window draws textures.
  bool PlanBake(const Mesh& mesh, const ColorTransform& bake, float bakeX, float bakeY, BakeJob& job) const;
  void RasteriseJobs(BakeJob* jobs, size_t count, int helpers);
  bool FinishEntry(BakeJob& job);
  // Rasterises every noted mesh, sharing the work between threads.
  void BakeNoted();
  void DropUnusedMeshes();
  // `e` turned by `turnDeg` (0..360, counter-clockwise) to the nearest step, for our own blitter,
  // made on first use; null when the mesh reaches too far or the images held reached kTurnedBytes.
  const TurnedImage* Turned(MeshEntry& e, float turnDeg, bool flipX, bool flipY);
  std::vector<std::uint32_t> scratchPixels;
  long long turnedBytes = 0;  // of every TurnedImage held
};

}  // namespace orv
