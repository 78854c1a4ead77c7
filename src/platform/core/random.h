// The engine's seeded random numbers. Every random choice of the game goes through one of these, so a
// headless run is a pure function of its inputs and its seed. Owned by the Engine.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace orv {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextU32();
  // Uniform in [0, 1).
  float Value();
  // Uniform in [min, max] for floats, as games expect of a range of two bounds.
  float Range(float min, float max);
  // Uniform integer in [min, max) ; returns min when the range is empty.
  int Range(int min, int maxExclusive);
  // Uniform point inside the unit circle.
  Vec2 insideUnitCircle();

  // The generator's whole state, for the replays' state hashes.
  uint64_t state() const { return state_; }
  uint64_t increment() const { return inc_; }

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace orv
