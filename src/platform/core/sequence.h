// Timed sequences: C++20 coroutines that wait in game time, real time or one frame.
//
//   Sequence Blink() {
//     co_await WaitForSeconds{0.5f};     // game seconds: stretched by the time scale, stopped at 0
//     co_await WaitForRealSeconds{3};    // real seconds, whatever the time scale
//     co_await NextFrame{};
//     co_await OtherSequence();          // runs the other sequence to its end, then goes on
//   }
//   StartCoroutine(Blink());             // on a Component; runs at once up to the first wait
//
// The Engine's SequenceScheduler owns a started sequence. It resumes waits in step 5 of the frame,
// and destroys the sequence when it is stopped, when its component is destroyed, or when the
// component's object is deactivated: a sequence never outlives its component.
//
// No awaiter hands a coroutine straight to another (an await_suspend returning a handle needs tail
// calls, which WebAssembly in older phone browsers lacks): a nested sequence starts, and a finished
// one returns to its parent, through the scheduler's loop in `SequenceScheduler::Run`, which keeps the
// stack flat however many sequences run in turn.
#pragma once

#include "platform/core/coroutine.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace orv {

struct SequenceTask;

struct Wait {
  enum class Kind { None, GameSeconds, RealSeconds, NextFrame, Until };
  Kind kind = Kind::None;
  double until = 0;                 // game or real time at which the wait ends
  int frame = 0;                    // frame after which NextFrame ends
  std::function<bool()> condition;  // Until: resumes once it answers true
};

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    SequenceTask* task = nullptr;       // the started sequence this frame belongs to
    std::coroutine_handle<> parent;     // the sequence waiting on this one, if nested
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Sequence() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence from inside another runs it as a nested step.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What a started sequence is while it lives in the scheduler.
struct SequenceTask {
  uint64_t id = 0;
  std::coroutine_handle<Sequence::promise_type> root;
  std::coroutine_handle<> leaf;  // the innermost frame, the one to resume
  Wait wait;
  bool switched = false;         // the leaf changed without waiting: the scheduler resumes the new one
  const void* owner = nullptr;   // the component that started it
  bool running = false;
  bool stopRequested = false;
  bool done = false;
};

// Handle returned by StartCoroutine; pass it to StopCoroutine. Stale handles are ignored.
struct SequenceHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const SequenceHandle&) const = default;
};

// Awaitables. Each records its wait on the current task and suspends.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
  void await_resume() const noexcept {}
};
struct WaitForRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
  void await_resume() const noexcept {}
};

}  // namespace orv
