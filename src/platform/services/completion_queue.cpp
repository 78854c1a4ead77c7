#include "platform/services/completion_queue.h"

#include <algorithm>
#include <exception>

#include "platform/core/log.h"

namespace orv {

void CompletionQueue::Enqueue(int delayFrames, std::function<void()> work) {
  const long long due = frame_ + (isDelivering_ ? 1 : 0) + std::max(0, delayFrames);
  queue_.push_back({due, std::move(work)});
}

void CompletionQueue::DeliverDue() {
  isDelivering_ = true;
  std::vector<Pending> due;
  std::vector<Pending> later;
  for (auto& p : queue_) (p.dueFrame <= frame_ ? due : later).push_back(std::move(p));
  queue_ = std::move(later);
  for (auto& p : due) {
    // A completion is game code; one that throws ends only itself, as a component's hook would.
    try {
      p.work();
    } catch (const std::exception& e) {
      if (log_) log_->Error(owner_ + ": a completion threw: " + e.what());
    }
  }
  isDelivering_ = false;
  ++frame_;
}

}  // namespace orv
