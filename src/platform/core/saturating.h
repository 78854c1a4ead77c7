// SaturatingAdd: integer addition held at the ends of the 32-bit range instead of wrapping.
#pragma once

#include <limits>

namespace orv {

// `count + amount`, held at the ends of the 32-bit range instead of wrapping: what every change of a
// count the player keeps (shields, hearts, essences) goes through, since loaded data may already sit
// near the limit.
constexpr int SaturatingAdd(int count, int amount) {
  const long long sum = static_cast<long long>(count) + amount;
  return sum > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
         : sum < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                 : static_cast<int>(sum);
}

}  // namespace orv
