#include "platform/core/sequence_scheduler.h"

#include <algorithm>

#include "platform/core/log.h"

namespace orv {

namespace {
// Makes `s` the scheduler the awaitables read while a sequence runs, and restores the previous one
// (schedulers nest when one engine's sequence drives a test engine; rare, but cheap to allow).
struct CurrentScope {
  SequenceScheduler* previous;
  explicit CurrentScope(SequenceScheduler* s, SequenceScheduler*& slot) : previous(slot), slot_(slot) { slot = s; }
  ~CurrentScope() { slot_ = previous; }
  SequenceScheduler*& slot_;
};
}  // namespace

SequenceScheduler::~SequenceScheduler() {
  for (auto& t : tasks_)
    if (t->root) t->root.destroy();
}

SequenceHandle SequenceScheduler::Start(Sequence sequence, const void* owner) {
  if (!sequence.valid()) return {};
  auto task = std::make_unique<SequenceTask>();
  task->id = nextId_++;
  task->root = sequence.Release();
  task->root.promise().task = task.get();
  task->leaf = task->root;
  task->owner = owner;
  SequenceTask& t = *task;
  tasks_.push_back(std::move(task));
  Run(t);
  const SequenceHandle handle{t.id};
  if (!resuming_) Sweep();
  return IsRunning(handle) ? handle : SequenceHandle{};
}

void SequenceScheduler::Run(SequenceTask& task) {
  if (task.done || task.stopRequested) return;
  task.wait = Wait{};
  task.running = true;
  CurrentScope scope(this, current_);
  // A nested sequence starting or ending comes back here to switch frames (see sequence.h).
  do {
    task.switched = false;
    task.leaf.resume();
  } while (task.switched);
  task.running = false;
}

bool SequenceScheduler::IsDue(const SequenceTask& t) const {
  switch (t.wait.kind) {
    case Wait::Kind::None: return true;
    case Wait::Kind::GameSeconds: return time_.time >= t.wait.until - 1e-9;
    case Wait::Kind::RealSeconds: return time_.realtimeSinceStartup >= t.wait.until - 1e-9;
    case Wait::Kind::NextFrame: return time_.frameCount > t.wait.frame;
    case Wait::Kind::Until: return !t.wait.condition || t.wait.condition();
  }
  return true;
}

void SequenceScheduler::ResumeDue() {
  resuming_ = true;
  // Sequences started while resuming were already run to their first wait; they wait for next frame.
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count && i < tasks_.size(); ++i) {
    SequenceTask& t = *tasks_[i];
    if (!t.done && !t.stopRequested && IsDue(t)) Run(t);
  }
  resuming_ = false;
  Sweep();
}

void SequenceScheduler::Sweep() {
  auto it = std::remove_if(tasks_.begin(), tasks_.end(), [](const std::unique_ptr<SequenceTask>& t) {
    if (t->running || !(t->done || t->stopRequested)) return false;
    t->root.destroy();
    return true;
  });
  tasks_.erase(it, tasks_.end());
}

void SequenceScheduler::Stop(SequenceHandle handle) {
  for (auto& t : tasks_)
    if (t->id == handle.id) t->stopRequested = true;
  if (!resuming_) Sweep();
}

void SequenceScheduler::StopAll(const void* owner) {
  for (auto& t : tasks_)
    if (t->owner == owner) t->stopRequested = true;
  if (!resuming_) Sweep();
}

size_t SequenceScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(),
                                           [](const auto& t) { return !t->done && !t->stopRequested; }));
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [&](const auto& t) {
    return t->id == handle.id && !t->done && !t->stopRequested;
  });
}

}  // namespace orv
