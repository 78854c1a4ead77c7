// Private to platform_render: our own blits of rasterised meshes into the off-screen frame, which
// SDL's software blitter drew at 2-10 ns a pixel. Images are premultiplied ARGB8888 with the clear
// columns of each row noted, so a blit skips clear pixels, copies opaque runs and blends the rest
// (SSE2, or AVX2 where the processor has it), clipped to the target. Owned by the mesh cache entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/rgba8.h"

namespace orv {

// Memory for a large pixel buffer: for several megabytes, in the processor's large pages where the
// system gives them (a fresh 1920x1080 image otherwise takes 2,000 page faults, the most of its
// making on a busy machine). Release with FreePixelMemory and the same size.
void* AllocatePixelMemory(std::size_t bytes);
void FreePixelMemory(void* p, std::size_t bytes) noexcept;

// Leaves new elements of a vector of plain values unset (a resize then writes nothing), for pixel
// buffers that are written whole right after; large ones as AllocatePixelMemory places them.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
  using value_type = T;
  T* allocate(std::size_t n) { return static_cast<T*>(AllocatePixelMemory(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { FreePixelMemory(p, n * sizeof(T)); }
  template <typename U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <typename U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) {}
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

struct PremulImage {
  int width = 0, height = 0;
  // Names these pixels: a new image (or a mirrored one) gets a new serial, a copy keeps it. A frame
  // that kept last frame's pixels tells by it that a blit draws what it drew then.
  std::uint64_t serial = 0;
  // Premultiplied ARGB8888 (colour never above alpha), rows top first. Not cleared when sized: every
  // pixel is written once by whoever makes the image.
  std::vector<std::uint32_t, UninitialisedAllocator<std::uint32_t>> pixels;
  std::vector<std::uint16_t> spans;   // per row: first non-clear column and one past the last
  std::vector<std::uint16_t> solid;   // per row: the longest run of opaque pixels, [from, to) (empty: 0, 0)
  bool isOpaque = false;              // every pixel has alpha 255
  // Per row, left to right inside its span: the runs of one pixel repeated at least kRunPixels times
  // (clear ones too). A blit skips a clear run and fills the others with their pixel, reading nothing
  // of the image there: a sky is one colour a row, a silhouette a few long flat runs. Rows without an
  // entry (or an image without any) are drawn from their pixels; either way the frame gets the same
  // pixels. Shorter runs are not worth it: each cuts the row blender's work in two calls (at 16 px
  // the menu's pines drew slower than without runs; 128 to 320 px drew the menu fastest).
  struct Run {
    std::uint16_t from = 0, to = 0;
    std::uint32_t pixel = 0;
  };
  static constexpr int kRunPixels = 128;
  std::vector<std::vector<Run>> runs;
  bool hasRuns = false;  // some row has runs (set by RowsDone)

  // From premultiplied ARGB rows (`pitch` pixels apart); colour above alpha is cut down to alpha.
  static PremulImage FromPremultiplied(const std::uint32_t* rows, int pitch, int width, int height);
  // The same in two steps, so bands of rows can be made on several threads: an image of the size
  // (its pixels not yet set), then rows [y0, y1) of it from `rows` (its row y0, `pitch` apart),
  // answering whether all their pixels are opaque (isOpaque is then the caller's to set).
  static PremulImage Sized(int width, int height);
  bool ConvertRows(const std::uint32_t* rows, int pitch, int y0, int y1);
  // Call once every row is made (FromPremultiplied does).
  void RowsDone();
  // The same image mirrored left to right.
  PremulImage MirroredX() const;
};

// A 32-bit ARGB or XRGB frame, or a band of one: `pixels` is frame row `top`, and the band holds
// rows top .. top + height - 1. Blits take frame coordinates and are clipped to the band, so a frame
// drawn band by band gets the same pixels as one drawn whole.
struct BlitTarget {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;  // in pixels
  int width = 0, height = 0;
  int top = 0;
};

// Draws `src` "over" the target with its top-left pixel at (x, y), upside down when `flipY`, each
// pixel multiplied by `modulate` (straight colour and alpha; white leaves it as it is).
void BlitOver(const BlitTarget& dst, const PremulImage& src, int x, int y, bool flipY, Rgba8 modulate);

// Where an image lands when turned or scaled: target = (xu*u + xv*v + x0, yu*u + yv*v + y0) for a point
// (u, v) of the image in pixels (0..width, 0..height, y down).
struct ImagePlacement {
  float xu = 1, xv = 0, x0 = 0;
  float yu = 0, yv = 1, y0 = 0;
};

// Draws `src` "over" the target placed by `at`: each target pixel whose centre falls inside the
// placed image shows the image pixel under that centre (nearest, as SDL's turned and scaled blits
// of these textures), multiplied by `modulate`.
void BlitPlaced(const BlitTarget& dst, const PremulImage& src, const ImagePlacement& at, Rgba8 modulate);

// Fills the rectangle of `width` x `height` pixels at (x, y), clipped, with `color` (straight alpha)
// "over" what is there.
void FillOver(const BlitTarget& dst, int x, int y, int width, int height, Rgba8 color);

// Sets `n` pixels to `p`.
void FillRow(std::uint32_t* d, std::uint32_t p, int n);
// Copies `n` pixels to `d` bypassing the caches where the processor can (a finished band of the frame
// is not read again this frame). Call StreamedCopiesDone() once after the last.
void CopyRowStreaming(std::uint32_t* d, const std::uint32_t* s, int n);
void StreamedCopiesDone();

// The row blenders: chosen once by what the processor can run (AVX2, else SSE2 on x86-64, else plain
// C++). Forcing one lets tests hold them against each other; false when this processor cannot run it.
enum class BlitKernel { Scalar, Sse2, Avx2 };
bool SetBlitKernel(BlitKernel kernel);
// Which row blender BlitOver uses now: "avx2", "sse2" or "scalar".
const char* BlitterKind();

}  // namespace orv
