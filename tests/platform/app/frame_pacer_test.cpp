#include "platform/app/frame_pacer.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// Frames that end early and late against a 16 ms frame: the schedule keeps its step (a late frame is
// made up by the next starting at once), and only more than a frame behind does it move to now.
TEST(FramePacer, KeepsTheScheduleAndMovesItOnlyWhenAFrameBehind) {
  const Clock::time_point t0{};
  FramePacer pacer;
  struct Step {
    Clock::duration endsAt;    // when the frame ends, from t0
    Clock::duration deadline;  // when the next one is to start, from t0
  };
  const Step steps[] = {
      {5ms, 16ms},   // the first frame began at t0 and ended early
      {20ms, 32ms},  // began at 16, ended at 20
      {55ms, 48ms},    // began at 32 and took 23 ms: the next is due at 48, already gone, so it starts at once
      {60ms, 64ms},    // back on the schedule
      {100ms, 100ms},  // 20 ms past the next deadline (80), more than a frame behind: the schedule restarts now
      {105ms, 116ms},
  };
  Clock::time_point began = t0;
  for (const Step& s : steps) {
    const Clock::time_point next = pacer.NextDeadline(began, t0 + s.endsAt, 16ms);
    EXPECT_EQ(next - t0, s.deadline) << "frame ending at " << (s.endsAt / 1ms) << " ms";
    began = next;
  }
}

TEST(FramePacer, AResetStartsTheScheduleFromTheNextFrameBegun) {
  const Clock::time_point t0{};
  FramePacer pacer;
  EXPECT_EQ(pacer.NextDeadline(t0, t0 + 2ms, 10ms) - t0, 10ms);
  pacer.Reset();  // the window was hidden for a while
  EXPECT_EQ(pacer.NextDeadline(t0 + 500ms, t0 + 503ms, 10ms) - t0, 510ms);
}

TEST(FramePacer, WaitsUntilTheDeadlineAndNotAtAllForOneGone) {
  const Clock::time_point deadline = Clock::now() + 3ms;
  FramePacer::WaitUntil(deadline);
  EXPECT_GE(Clock::now(), deadline);
  const Clock::time_point before = Clock::now();
  FramePacer::WaitUntil(before - 1s);
  EXPECT_LT(Clock::now() - before, 1s);
}

}  // namespace
}  // namespace orv
