#include "game/level/progress.h"

#include <cfenv>
#include <cmath>

namespace orv {

int ProgressPercent(float currentDistance, float originalDistance) {
  const float share = currentDistance / originalDistance * 100.0f;
  // nearbyint follows the current rounding mode; make sure it is to-nearest-even whatever the caller set.
  const int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const float rounded = std::nearbyint(share);
  std::fesetround(previous);
  return 100 - static_cast<int>(rounded);
}

}  // namespace orv
