// A rectangle collider of `size` centred at `offset` (its object's space). Owned by its GameObject.
#pragma once

#include "platform/physics/collider_2d.h"

namespace orv {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};

  ColliderShape shape() const override { return {ColliderShape::Kind::Box, size, 0, {}}; }
  // Rebuild the fixture at once; writing the fields directly takes effect before the next step.
  void SetSize(Vec2 s);
  void SetOffset(Vec2 o);
};

}  // namespace orv
