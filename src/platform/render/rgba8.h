// An 8-bit-per-channel colour: what vertices carry and what pixels hold.
// Conversions to and from the engine's float `Color` round and clamp.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace orv {

struct Rgba8 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Rgba8&) const = default;

  static Rgba8 From(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  }
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

  static std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
  }
};

}  // namespace orv
