// Private to platform_render: the off-screen frame's own blits, queued through a frame and then drawn
// band by band. A band is the frame's full width and kBandRows rows: it stays in the processor's cache
// while everything over it is blended, is written out to the frame once, and starts from the last item
// that covers it with opaque pixels, so what lies under that (the clear under a sky, the sky under the
// ground) is never drawn. Each pixel meets the same blits in the same order as drawn one by one, so the
// frame comes out the same, bit for bit.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/span_blitter.h"

namespace orv {

class BlitQueue {
 public:
  static constexpr int kBandRows = 32;

  // The whole frame set to `colour` (the frame has no alpha of its own).
  void Clear(Rgba8 colour);
  // As BlitOver / BlitPlaced / FillOver. The image must live until the next Flush.
  void Blit(const PremulImage& image, int x, int y, bool flipY, Rgba8 modulate);
  void Placed(const PremulImage& image, const ImagePlacement& at, Rgba8 modulate);
  void Fill(int x, int y, int width, int height, Rgba8 colour);

  bool empty() const { return commands_.empty(); }
  std::size_t size() const { return commands_.size(); }
  // Draws everything queued into `frame` (a whole frame, top 0) in the order queued, and empties the
  // queue. `bandRows` other than kBandRows is for tests.
  void Flush(const BlitTarget& frame, int bandRows = kBandRows);

 private:
  enum class Kind : std::uint8_t { Clear, Blit, Placed, Fill };
  struct Command {
    Kind kind = Kind::Clear;
    bool flipY = false;
    Rgba8 colour;
    const PremulImage* image = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    ImagePlacement at;
    int top = 0, bottom = 0;  // the frame rows it may touch, [top, bottom)
  };
  // Every pixel of the band's rows [top, bottom) across `width` columns comes out opaque from `c`
  // whatever was under it.
  static bool Covers(const Command& c, int top, int bottom, int width);
  static void Run(const Command& c, const BlitTarget& target);

  std::vector<Command> commands_;
  std::vector<std::uint32_t> band_;
  std::vector<int> bandFirst_, bandItems_;  // per band, the commands that reach it, in order
};

}  // namespace orv
