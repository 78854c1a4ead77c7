// Waiting in real time inside a timed sequence, whatever the time scale (the pause countdown, loading
// screens). Stateless: a namespace of helpers, no instances.
#pragma once

#include "platform/core/sequence.h"

namespace orv::CoroutineUtilities {

// Ends once `delay` real seconds have passed since its first step, checked once a frame. A delay of 0
// or less ends at the first step without waiting a frame. Await it from inside a sequence.
Sequence WaitForRealTime(float delay);

}  // namespace orv::CoroutineUtilities
