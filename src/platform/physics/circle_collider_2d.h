// A circle collider of `radius` centred at `offset`. Owned by its GameObject.
#pragma once

#include "platform/physics/collider_2d.h"

namespace orv {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  ColliderShape shape() const override { return {ColliderShape::Kind::Circle, {}, radius, {}}; }
  void SetRadius(float r);
};

}  // namespace orv
