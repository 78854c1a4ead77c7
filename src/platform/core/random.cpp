/*
 * Produces a repeatable number stream from a seed; every draw advances the state, so adding,
 * removing or reordering calls changes all later results.
 */
#include "platform/core/random.h"

#include <cmath>

namespace orv {

// PCG32 (O'Neill): small, fast and identical on every platform, unlike the standard distributions.
void Random::Seed(uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the generator to reach its full period.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed ^ 0x853c49e6748fea9bULL;
  NextU32();
}

uint32_t Random::NextU32() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// 24 bits fit a float exactly, so the largest result, 16777215/16777216, stays below 1.
float Random::Value() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
  const float t = static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);  // [0, 1] inclusive
  return min + (max - min) * t;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<uint32_t>(maxExclusive - min);
  return min + static_cast<int>(NextU32() % span);
}

Vec2 Random::insideUnitCircle() {
  const float angle = Value() * 2 * kPi;
  // The square root evens out the area: radius 0.5 encloses a quarter of the circle and gets a
  // quarter of the points.
  const float radius = std::sqrt(Value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace orv
