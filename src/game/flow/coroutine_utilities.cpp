/*
 * Waits by comparing the real-time clock with a fixed end time, giving up one frame between
 * checks.
 */
#include "game/flow/coroutine_utilities.h"

#include "platform/core/sequence_scheduler.h"

namespace orv::CoroutineUtilities {

Sequence WaitForRealTime(float delay) {
  const Time& clock = SequenceScheduler::Current()->time();
  const double end = clock.realtimeSinceStartup + delay;
  while (clock.realtimeSinceStartup < end) co_await NextFrame{};
}

}  // namespace orv::CoroutineUtilities
