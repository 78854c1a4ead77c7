// An open line of two or more `points` (shifted by `offset`): ground outlines. Solid from both sides;
// bodies slide across the joints without catching. Owned by its GameObject.
#pragma once

#include <vector>

#include "platform/physics/collider_2d.h"

namespace orv {

class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};

  ColliderShape shape() const override { return {ColliderShape::Kind::Edge, {}, 0, points}; }
  void SetPoints(std::vector<Vec2> p);
};

}  // namespace orv
