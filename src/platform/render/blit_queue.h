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
  //
  // A queue that begins with a Clear is a whole frame. When the last flush was one too, into the same
  // frame, and nothing else has drawn there since (ForgetFrame), the frame still holds its pixels: a
  // band whose blits are the same as then is left as it is, and one where some changed (moved, came,
  // went, changed colour or image) is drawn again only across the columns those reach, then and now.
  // Pixels outside them meet the same blits in the same order, so the frame is the one a fresh draw
  // gives, bit for bit; the menu's backdrop drifts, its sky and most of its text do not.
  void Flush(const BlitTarget& frame, int bandRows = kBandRows);
  // Something other than this queue drew into the frame (SDL's text or triangles): the next flush
  // draws every band.
  void ForgetFrame() { kept_.valid = false; }
  // Columns drawn by the last flush (for tests and benches): the pixels of its bands' columns that
  // it drew again, over the frame's whole width times its height.
  double DrawnShareLastFlush() const { return drawnShare_; }

 private:
  enum class Kind : std::uint8_t { Clear, Blit, Placed, Fill };
  struct Command {
    Kind kind = Kind::Clear;
    bool flipY = false;
    Rgba8 colour;
    const PremulImage* image = nullptr;  // only read while the command is queued
    std::uint64_t serial = 0;            // the image's, compared with a later frame's
    int x = 0, y = 0, width = 0, height = 0;  // a blit's image size is kept in width and height
    ImagePlacement at;
    int top = 0, bottom = 0;  // the frame rows it may touch, [top, bottom)
  };
  // Every pixel of the band's rows [top, bottom) across `width` columns comes out opaque from `c`
  // whatever was under it.
  static bool Covers(const Command& c, int top, int bottom, int width);
  // `c` drawn into `target`, whose first column is frame column `left`.
  static void Run(const Command& c, const BlitTarget& target, int left);
  // The same drawing: the same kind, place, colour and image.
  static bool Same(const Command& a, const Command& b);
  // The frame columns [from, to) that `c` may change (a placed blit: the whole width).
  static void Reach(const Command& c, int width, int& from, int& to);

  std::vector<Command> commands_;
  std::vector<std::uint32_t> band_;
  std::vector<int> bandFirst_, bandItems_;  // per band, the commands that reach it, in order
  std::vector<int> bandStart_;              // per band, where its drawing starts (its cover)
  // The last whole frame flushed: where, its commands and each band's, from its cover on.
  struct Kept {
    bool valid = false;
    std::uint32_t* pixels = nullptr;
    int pitch = 0, width = 0, height = 0, bandRows = 0;
    std::vector<Command> commands;
    std::vector<int> bandFirst, bandItems, bandStart;
  } kept_;
  std::vector<std::pair<int, int>> columns_;  // a band's columns to draw again
  double drawnShare_ = 1;
};

}  // namespace orv
