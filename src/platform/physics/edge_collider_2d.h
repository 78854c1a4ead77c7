// An open line of two or more `points` (shifted by `offset`): ground outlines. One-sided: solid on the
// left of the direction the points run (above, for ground listed left to right); bodies coming from
// the other side pass through. Bodies slide across the joints without catching. Owned by its GameObject.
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
