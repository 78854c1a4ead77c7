#include "platform/render/blit_queue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orv {

void BlitQueue::Clear(Rgba8 colour) {
  Command c;
  c.kind = Kind::Clear;
  c.colour = colour;
  c.top = -(1 << 30);
  c.bottom = 1 << 30;
  commands_.push_back(c);
}

void BlitQueue::Blit(const PremulImage& image, int x, int y, bool flipY, Rgba8 modulate) {
  if (modulate.a == 0 || image.width <= 0 || image.height <= 0) return;
  Command c;
  c.kind = Kind::Blit;
  c.image = &image;
  c.x = x;
  c.y = y;
  c.flipY = flipY;
  c.colour = modulate;
  c.top = y;
  c.bottom = y + image.height;
  commands_.push_back(c);
}

void BlitQueue::Placed(const PremulImage& image, const ImagePlacement& at, Rgba8 modulate) {
  if (modulate.a == 0 || image.width <= 0 || image.height <= 0) return;
  Command c;
  c.kind = Kind::Placed;
  c.image = &image;
  c.at = at;
  c.colour = modulate;
  // The rows the placed corners reach, a row wider each way than BlitPlaced's own bounds.
  double minY = 1e30, maxY = -1e30;
  for (int k = 0; k < 4; ++k) {
    const double u = (k & 1) ? image.width : 0, v = (k & 2) ? image.height : 0;
    const double y = at.yu * u + at.yv * v + at.y0;
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  if (!(minY > -1e9 && maxY < 1e9)) return;  // not a number, or far out of any frame
  c.top = static_cast<int>(std::floor(minY)) - 1;
  c.bottom = static_cast<int>(std::ceil(maxY)) + 1;
  commands_.push_back(c);
}

void BlitQueue::Fill(int x, int y, int width, int height, Rgba8 colour) {
  if (colour.a == 0 || width <= 0 || height <= 0) return;
  Command c;
  c.kind = Kind::Fill;
  c.x = x;
  c.y = y;
  c.width = width;
  c.height = height;
  c.colour = colour;
  c.top = y;
  c.bottom = y + height;
  commands_.push_back(c);
}

bool BlitQueue::Covers(const Command& c, int top, int bottom, int width) {
  switch (c.kind) {
    case Kind::Clear: return true;
    case Kind::Fill:
      return c.colour.a == 255 && c.x <= 0 && c.x + c.width >= width && c.y <= top && c.y + c.height >= bottom;
    case Kind::Blit: {
      // Modulating colour keeps an opaque pixel opaque; modulating alpha does not.
      const PremulImage& img = *c.image;
      if (c.colour.a != 255 || c.x > 0 || c.x + img.width < width || c.y > top || c.y + img.height < bottom) return false;
      if (img.isOpaque) return true;
      for (int row = top; row < bottom; ++row) {
        const int sy = c.flipY ? img.height - 1 - (row - c.y) : row - c.y;
        if (img.solid[2 * sy] > -c.x || img.solid[2 * sy + 1] < width - c.x) return false;
      }
      return true;
    }
    case Kind::Placed: return false;
  }
  return false;
}

void BlitQueue::Run(const Command& c, const BlitTarget& target) {
  switch (c.kind) {
    case Kind::Clear: {
      const std::uint32_t p = 0xff000000u | static_cast<std::uint32_t>(c.colour.r) << 16 |
                              static_cast<std::uint32_t>(c.colour.g) << 8 | c.colour.b;
      for (int row = 0; row < target.height; ++row) {
        std::uint32_t* out = target.pixels + static_cast<std::size_t>(row) * target.pitch;
        FillRow(out, p, target.width);
      }
      break;
    }
    case Kind::Blit: BlitOver(target, *c.image, c.x, c.y, c.flipY, c.colour); break;
    case Kind::Placed: BlitPlaced(target, *c.image, c.at, c.colour); break;
    case Kind::Fill: FillOver(target, c.x, c.y, c.width, c.height, c.colour); break;
  }
}

void BlitQueue::Flush(const BlitTarget& frame, int bandRows) {
  if (commands_.empty()) return;
  bandRows = std::max(1, bandRows);
  const int width = frame.width, height = frame.height;
  const int bands = (height + bandRows - 1) / bandRows;
  // The commands of each band, in queue order (a counting sort by band).
  bandFirst_.assign(static_cast<std::size_t>(bands) + 1, 0);
  auto reach = [&](const Command& c, int& from, int& to) {
    from = std::max(0, c.top) / bandRows;
    to = c.bottom <= 0 ? -1 : (std::min(height, c.bottom) - 1) / bandRows;
  };
  for (const Command& c : commands_) {
    int from, to;
    reach(c, from, to);
    for (int b = from; b <= to && b < bands; ++b) ++bandFirst_[static_cast<std::size_t>(b) + 1];
  }
  for (int b = 0; b < bands; ++b) bandFirst_[b + 1] += bandFirst_[b];
  bandItems_.resize(static_cast<std::size_t>(bandFirst_[bands]));
  {
    std::vector<int> fill(bandFirst_.begin(), bandFirst_.end() - 1);
    for (int i = 0; i < static_cast<int>(commands_.size()); ++i) {
      int from, to;
      reach(commands_[i], from, to);
      for (int b = from; b <= to && b < bands; ++b) bandItems_[static_cast<std::size_t>(fill[b]++)] = i;
    }
  }

  band_.resize(static_cast<std::size_t>(width) * bandRows);
  bool streamed = false;
  for (int b = 0; b < bands; ++b) {
    const int first = bandFirst_[b], last = bandFirst_[b + 1];
    if (first == last) continue;
    const int top = b * bandRows, rows = std::min(bandRows, height - top);
    int start = first;
    for (int i = last - 1; i >= first; --i)
      if (Covers(commands_[bandItems_[i]], top, top + rows, width)) {
        start = i;
        break;
      }
    const bool covered = start > first || Covers(commands_[bandItems_[first]], top, top + rows, width);
    std::uint32_t* frameRows = frame.pixels + static_cast<std::size_t>(top) * frame.pitch;
    if (!covered) {
      // What is there shows through: draw on the frame itself.
      const BlitTarget target{frameRows, frame.pitch, width, rows, top};
      for (int i = first; i < last; ++i) Run(commands_[bandItems_[i]], target);
      continue;
    }
    // Nothing under the cover matters: draw into the band (cached), then stream it out, so the frame's
    // old pixels are neither read nor kept in the cache.
    const BlitTarget target{band_.data(), width, width, rows, top};
    for (int i = start; i < last; ++i) Run(commands_[bandItems_[i]], target);
    for (int row = 0; row < rows; ++row)
      CopyRowStreaming(frameRows + static_cast<std::size_t>(row) * frame.pitch,
                       band_.data() + static_cast<std::size_t>(row) * width, width);
    streamed = true;
  }
  if (streamed) StreamedCopiesDone();
  commands_.clear();
}

}  // namespace orv
