// CompletionQueue: the work a local service has promised to do later, each piece due a set number of
// frames after it was asked, done at the end of a frame (the service's system calls DeliverDue from
// OnEndOfFrame). Owned by the local service that fills it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace orv {

class Log;

class CompletionQueue {
 public:
  // `owner` names the service in the log line of a completion that throws; `log` may be null.
  CompletionQueue(std::string owner, Log* log) : owner_(std::move(owner)), log_(log) {}

  // Due `delayFrames` frame ends from now (0: this frame's end). Work queued while due work is being
  // done counts as queued in the next frame, so a chain of completions never loops inside one end of frame.
  void Enqueue(int delayFrames, std::function<void()> work);
  // Does every piece that is due, in the order queued, then counts the frame as ended.
  void DeliverDue();
  size_t size() const { return queue_.size(); }
  void Clear() { queue_.clear(); }

 private:
  struct Pending {
    long long dueFrame;
    std::function<void()> work;
  };
  std::string owner_;
  Log* log_;
  std::vector<Pending> queue_;
  long long frame_ = 0;
  bool isDelivering_ = false;
};

}  // namespace orv
