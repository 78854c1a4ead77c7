// The audio module answers the engine's own Result; the name stays for its existing callers.
#pragma once

#include "platform/core/result.h"

namespace orv {

template <class T>
using AudioResult = Result<T>;

}  // namespace orv
