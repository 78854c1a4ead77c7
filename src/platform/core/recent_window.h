// RecentWindow: the latest items of an endless stream (log lines, sounds played), kept for tests and
// scenarios to look back at, in bounded memory. It holds at least `keep` of the latest items (at most
// twice that; the oldest half goes at once, so an append costs O(1) on average). A mark is a position
// in the whole stream, not in the window, so it stays valid as old items go.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace orv {

template <typename T>
class RecentWindow {
 public:
  explicit RecentWindow(size_t keep) : keep_(keep < 1 ? 1 : keep) {}

  void push_back(T item) {
    if (items_.size() >= 2 * keep_) {
      const size_t gone = items_.size() - keep_;
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(gone));
      dropped_ += gone;
    }
    items_.push_back(std::move(item));
  }
  // The items still held, oldest first.
  const std::vector<T>& items() const { return items_; }
  // The position after the latest item in the whole stream.
  size_t Mark() const { return dropped_ + items_.size(); }
  // The items held from `mark` on (all held ones when the mark is older than the window).
  std::span<const T> Since(size_t mark) const {
    const size_t from = mark <= dropped_ ? 0 : mark - dropped_;
    if (from >= items_.size()) return {};
    return std::span<const T>(items_).subspan(from);
  }
  void clear() {
    dropped_ += items_.size();
    items_.clear();
  }

 private:
  size_t keep_;
  size_t dropped_ = 0;  // items that left the window (or were cleared)
  std::vector<T> items_;
};

}  // namespace orv
