// The progress of a run in whole percent: 100 - N(distance left / whole distance x 100), computed in
// single precision, N rounding halves to the even neighbour. Not clamped: behind the spawn point it
// is negative, past the goal above 100.
#pragma once

namespace orv {

int ProgressPercent(float currentDistance, float originalDistance);

}  // namespace orv
