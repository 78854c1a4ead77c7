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
  c.serial = image.serial;
  c.width = image.width;
  c.height = image.height;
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
  c.serial = image.serial;
  c.width = image.width;
  c.height = image.height;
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

void BlitQueue::Run(const Command& c, const BlitTarget& target, int left) {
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
    case Kind::Blit: BlitOver(target, *c.image, c.x - left, c.y, c.flipY, c.colour); break;
    case Kind::Placed: {
      // Only ever drawn across the whole width (left 0): its sampling is not the same shifted.
      ImagePlacement at = c.at;
      at.x0 -= static_cast<float>(left);
      BlitPlaced(target, *c.image, at, c.colour);
      break;
    }
    case Kind::Fill: FillOver(target, c.x - left, c.y, c.width, c.height, c.colour); break;
  }
}

bool BlitQueue::Same(const Command& a, const Command& b) {
  if (a.kind != b.kind || a.flipY != b.flipY || a.serial != b.serial || a.x != b.x || a.y != b.y ||
      a.width != b.width || a.height != b.height || a.top != b.top || a.bottom != b.bottom)
    return false;
  if (a.colour.r != b.colour.r || a.colour.g != b.colour.g || a.colour.b != b.colour.b || a.colour.a != b.colour.a)
    return false;
  return a.kind != Kind::Placed || std::memcmp(&a.at, &b.at, sizeof a.at) == 0;
}

void BlitQueue::Reach(const Command& c, int width, int& from, int& to) {
  from = 0;
  to = width;
  if (c.kind == Kind::Blit || c.kind == Kind::Fill) {
    from = std::clamp(c.x, 0, width);
    to = std::clamp(c.x + c.width, 0, width);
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

  // A whole frame (begun with a clear) over the last whole frame, in the same place: its pixels are
  // still there to keep.
  const bool whole = commands_.front().kind == Kind::Clear;
  const bool keeping = whole && kept_.valid && kept_.pixels == frame.pixels && kept_.pitch == frame.pitch &&
                       kept_.width == width && kept_.height == height && kept_.bandRows == bandRows &&
                       static_cast<int>(kept_.bandStart.size()) == bands;
  bandStart_.assign(static_cast<std::size_t>(bands), 0);
  band_.resize(static_cast<std::size_t>(width) * bandRows);
  bool streamed = false;
  long long drawn = 0;
  for (int b = 0; b < bands; ++b) {
    const int first = bandFirst_[b], last = bandFirst_[b + 1];
    bandStart_[b] = first;
    if (first == last) continue;
    const int top = b * bandRows, rows = std::min(bandRows, height - top);
    int start = first;
    for (int i = last - 1; i >= first; --i)
      if (Covers(commands_[bandItems_[i]], top, top + rows, width)) {
        start = i;
        break;
      }
    bandStart_[b] = start;
    const bool covered = start > first || Covers(commands_[bandItems_[first]], top, top + rows, width);
    std::uint32_t* frameRows = frame.pixels + static_cast<std::size_t>(top) * frame.pitch;
    if (!covered) {
      // What is there shows through: draw on the frame itself.
      const BlitTarget target{frameRows, frame.pitch, width, rows, top};
      for (int i = first; i < last; ++i) Run(commands_[bandItems_[i]], target, 0);
      drawn += static_cast<long long>(width) * rows;
      continue;
    }
    // The columns to draw: all of them, or where the band's drawing changed since the kept frame.
    columns_.assign(1, {0, width});
    if (keeping) {
      const int* was = kept_.bandItems.data() + kept_.bandStart[b];
      const int n = kept_.bandFirst[b + 1] - kept_.bandStart[b];
      const int* now = bandItems_.data() + start;
      const int m = last - start;
      int same = 0, tail = 0;
      while (same < n && same < m && Same(kept_.commands[was[same]], commands_[now[same]])) ++same;
      while (tail < n - same && tail < m - same &&
             Same(kept_.commands[was[n - 1 - tail]], commands_[now[m - 1 - tail]]))
        ++tail;
      if (same == n && same == m) continue;  // the band as it was
      bool placed = false;
      for (int i = 0; i < m && !placed; ++i) placed = commands_[now[i]].kind == Kind::Placed;
      if (!placed) {
        // Placed blits sample each pixel from where their row starts, so they are drawn across the
        // whole width; others may be drawn across some columns only.
        columns_.clear();
        auto add = [&](const Command& c) {
          int from, to;
          Reach(c, width, from, to);
          if (from < to) columns_.push_back({from, to});
        };
        for (int i = same; i < n - tail; ++i) add(kept_.commands[was[i]]);
        for (int i = same; i < m - tail; ++i) add(commands_[now[i]]);
        std::sort(columns_.begin(), columns_.end());
        // Columns close together are drawn as one (each stretch costs a pass over the band's blits).
        constexpr int kJoin = 32;
        size_t out = 0;
        for (size_t i = 1; i < columns_.size(); ++i) {
          if (columns_[i].first <= columns_[out].second + kJoin)
            columns_[out].second = std::max(columns_[out].second, columns_[i].second);
          else
            columns_[++out] = columns_[i];
        }
        if (!columns_.empty()) columns_.resize(out + 1);
        long long across = 0;
        for (const auto& [from, to] : columns_) across += to - from;
        if (across * 4 > static_cast<long long>(width) * 3) columns_.assign(1, {0, width});
      }
    }
    // Nothing under the cover matters: draw into the band (cached), then stream it out, so the frame's
    // old pixels are neither read nor kept in the cache.
    for (const auto& [from, to] : columns_) {
      const int w = to - from;
      const BlitTarget target{band_.data(), w, w, rows, top};
      for (int i = start; i < last; ++i) Run(commands_[bandItems_[i]], target, from);
      for (int row = 0; row < rows; ++row)
        CopyRowStreaming(frameRows + static_cast<std::size_t>(row) * frame.pitch + from,
                         band_.data() + static_cast<std::size_t>(row) * w, w);
      drawn += static_cast<long long>(w) * rows;
      streamed = true;
    }
  }
  if (streamed) StreamedCopiesDone();
  drawnShare_ = static_cast<double>(drawn) / (static_cast<double>(std::max(1, width)) * std::max(1, height));
  // This frame is the one to keep, if whole; its commands' images are not read again, only compared.
  kept_.valid = whole;
  if (whole) {
    kept_.pixels = frame.pixels;
    kept_.pitch = frame.pitch;
    kept_.width = width;
    kept_.height = height;
    kept_.bandRows = bandRows;
    kept_.commands.swap(commands_);
    kept_.bandFirst.swap(bandFirst_);
    kept_.bandItems.swap(bandItems_);
    kept_.bandStart.swap(bandStart_);
  }
  commands_.clear();
}

}  // namespace orv
