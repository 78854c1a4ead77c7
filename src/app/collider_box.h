// The world box around an object's first enabled collider, for the tools that look at a level from
// outside its rules (the autopilot of make-replay, the fairness analysis).
#pragma once

#include <cmath>
#include <optional>

#include "platform/core/math.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/scene/game_object.h"

namespace orv {

// The hero's solid box, 0.8 x 1.5 (its template's collider), as the tools reason about it.
constexpr float kHeroHalfWidth = 0.4f;
constexpr float kHeroHalfHeight = 0.75f;

struct Box {
  Vec2 min, max;
  bool Overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
};

// A circle counts as its square; none without an enabled collider.
inline std::optional<Box> ColliderBox(GameObject& o) {
  const Vec3 scale = o.transform().lossyScale();
  const Vec2 at = o.transform().position().xy();
  for (const auto& c : o.components()) {
    auto* collider = dynamic_cast<Collider2D*>(c.get());
    if (!collider || !collider->enabled()) continue;
    Vec2 half{0.5f, 0.5f};
    if (auto* box = dynamic_cast<BoxCollider2D*>(collider)) half = {box->size.x / 2, box->size.y / 2};
    else if (auto* circle = dynamic_cast<CircleCollider2D*>(collider)) half = {circle->radius, circle->radius};
    half = {half.x * std::abs(scale.x), half.y * std::abs(scale.y)};
    const Vec2 centre = at + Vec2{collider->offset.x * scale.x, collider->offset.y * scale.y};
    return Box{centre - half, centre + half};
  }
  return std::nullopt;
}

}  // namespace orv
