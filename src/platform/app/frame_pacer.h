// Paces the window's frames to a steady schedule of deadlines, one frame length apart, so frames are
// presented at even intervals whatever each frame's own work took.
//
// A frame that ends early sleeps to a millisecond before its deadline, then in ever shorter sleeps,
// and waits out only the last tenth of a millisecond awake (a sleeping thread is woken up to a
// millisecond late on a busy machine; the old whole milliseconds of sleep, counted from the frame's
// start, came out 1-2 ms long; yielding through the last millisecond cost 6% of a core). A frame that ends
// late starts the next at once, still on the schedule; one more than a frame late moves the
// schedule to now rather than running frames back to back to catch up.
#pragma once

#include <chrono>

namespace orv {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // How long before a deadline the first sleep ends, and how much of it is waited out awake.
  static constexpr std::chrono::microseconds kWakeMargin{1000}, kAwake{100};

  FramePacer();
  // When the next frame starts, called as a frame that began at `began` ends at `now`: the last
  // deadline (the first time, `began`) plus `frame`, or `now` when that is more than a frame past.
  Clock::time_point NextDeadline(Clock::time_point began, Clock::time_point now, Clock::duration frame);
  // Sleeps (then yields) until `deadline`; returns at once when it has passed.
  static void WaitUntil(Clock::time_point deadline);
  // Forgets the schedule (the window was hidden, or frames were paced by something else).
  void Reset() { started_ = false; }

 private:
  Clock::time_point deadline_{};
  bool started_ = false;
};

}  // namespace orv
