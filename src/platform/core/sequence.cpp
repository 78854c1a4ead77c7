/*
 * Connects coroutines to the scheduler through the SequenceTask they share. A wait fills in the
 * task's `wait`, while entering or leaving a nested sequence moves `leaf` and sets `switched`.
 * Nothing here resumes a coroutine.
 */
#include "platform/core/sequence.h"

#include <exception>

#include "platform/core/sequence_scheduler.h"

namespace orv {

// After this returns the coroutine reaches its final suspend, so a waiting parent goes on as after
// a normal end.
void Sequence::promise_type::unhandled_exception() {
  // A sequence that throws ends there; the scheduler logs it when it sees the task finish early.
}

void Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.parent) {
    p.task->leaf = p.parent;
    p.task->switched = true;
    return;
  }
  p.task->done = true;
}

void Sequence::await_suspend(std::coroutine_handle<promise_type> parent) {
  auto& child = handle_.promise();
  // The child takes over the parent's task before it first runs, because its own waits are
  // recorded there.
  child.task = parent.promise().task;
  child.parent = parent;
  child.task->leaf = handle_;
  child.task->switched = true;
}

namespace {
Wait& CurrentWait(std::coroutine_handle<Sequence::promise_type> h) { return h.promise().task->wait; }
}  // namespace

void WaitForSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
  Wait& w = CurrentWait(h);
  w.kind = Wait::Kind::GameSeconds;
  // An absolute deadline: 0.5 seconds awaited at time 10 ends at 10.5.
  w.until = SequenceScheduler::Current()->time().time + seconds;
}

void WaitForRealSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
  Wait& w = CurrentWait(h);
  w.kind = Wait::Kind::RealSeconds;
  w.until = SequenceScheduler::Current()->time().realtimeSinceStartup + seconds;
}

void NextFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
  Wait& w = CurrentWait(h);
  w.kind = Wait::Kind::NextFrame;
  w.frame = SequenceScheduler::Current()->time().frameCount;
}

void WaitUntil::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
  Wait& w = CurrentWait(h);
  w.kind = Wait::Kind::Until;
  // Reached only after await_ready has found the condition false.
  w.condition = condition;
}

}  // namespace orv
