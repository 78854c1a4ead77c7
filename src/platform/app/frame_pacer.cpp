#include "platform/app/frame_pacer.h"

#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/prctl.h>
#endif

namespace orv {

FramePacer::FramePacer() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // Linux may push a sleeping thread's wake-up up to 50 us later to batch timers; the frame's
  // deadline wants it on time.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

FramePacer::Clock::time_point FramePacer::NextDeadline(Clock::time_point began, Clock::time_point now,
                                                      Clock::duration frame) {
  if (!started_) deadline_ = began;
  started_ = true;
  const Clock::time_point next = deadline_ + frame;
  deadline_ = now - next > frame ? now : next;
  return deadline_;
}

void FramePacer::WaitUntil(Clock::time_point deadline) {
  // Short sleeps close in on the deadline (each wakes within a fraction of a millisecond, with the
  // timer slack gone); only its last tenth of a millisecond is waited out awake.
  for (Clock::time_point now = Clock::now(); now < deadline; now = Clock::now()) {
    const Clock::duration left = deadline - now;
    if (left > kWakeMargin)
      std::this_thread::sleep_until(deadline - kWakeMargin);
    else if (left > kAwake)
      std::this_thread::sleep_for(left / 2);
    else
      std::this_thread::yield();
  }
}

}  // namespace orv
