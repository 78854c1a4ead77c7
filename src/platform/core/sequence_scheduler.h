// Runs started sequences: resumes each whose wait is over, once per frame, in the order they started.
// Owned by the Engine, which feeds it the clock; components start and stop sequences through it.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/sequence.h"
#include "platform/core/time.h"

namespace orv {

class Log;

class SequenceScheduler {
 public:
  explicit SequenceScheduler(const Time& time, Log* log = nullptr) : time_(time), log_(log) {}
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // Takes ownership and runs the sequence at once up to its first wait. An empty handle when the
  // sequence is empty or already ended within that first run.
  SequenceHandle Start(Sequence sequence, const void* owner);
  void Stop(SequenceHandle handle);
  void StopAll(const void* owner);
  // Step 5 of the frame.
  void ResumeDue();
  size_t RunningCount() const;
  bool IsRunning(SequenceHandle handle) const;

  // The clock as the awaitables read it.
  const Time& time() const { return time_; }
  static SequenceScheduler* Current() { return current_; }

 private:
  void Run(SequenceTask& task);
  bool IsDue(const SequenceTask& task) const;
  void Sweep();

  const Time& time_;
  Log* log_;
  uint64_t nextId_ = 1;
  std::vector<std::unique_ptr<SequenceTask>> tasks_;
  bool resuming_ = false;
  static inline SequenceScheduler* current_ = nullptr;
};

}  // namespace orv
