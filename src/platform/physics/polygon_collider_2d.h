// A convex polygon collider of 3 to 8 `points` (shifted by `offset`), for slopes and odd blocks.
// Owned by its GameObject. A concave or degenerate outline is an error and builds no shape.
#pragma once

#include <vector>

#include "platform/physics/collider_2d.h"

namespace orv {

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;

  ColliderShape shape() const override { return {ColliderShape::Kind::Polygon, {}, 0, points}; }
  void SetPoints(std::vector<Vec2> p);
};

}  // namespace orv
