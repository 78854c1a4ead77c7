// Base of the shapes that touch: a collider belongs to the body of its nearest ancestor (or own object)
// holding an enabled Rigidbody2D, placed in that body's frame by the relative transform (scale
// included). With none, it gets a kinematic body that follows its Transform before every step.
// Owned by its GameObject; its Box2D fixture is owned by the PhysicsWorld.
//
// Fields are plain data applied before the next step; the Set… operations of the shapes rebuild at once.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/component.h"

namespace orv {

namespace detail {
struct ColliderRecord;
}
class Rigidbody2D;

// The outline of a collider in its own object's space, before scale; what the world builds from.
struct ColliderShape {
  enum class Kind { Box, Circle, Polygon, Edge } kind = Kind::Box;
  Vec2 size{1, 1};           // Box
  float radius = 0.5f;       // Circle
  std::vector<Vec2> points;  // Polygon (convex, 3..8 points), Edge (an open chain of 2 or more)
  bool operator==(const ColliderShape&) const = default;
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  // A trigger (a Box2D sensor) reports enter and exit and pushes nothing.
  bool isTrigger = false;
  Vec2 offset{};
  float friction = 0.4f;
  float bounciness = 0;

  virtual ColliderShape shape() const = 0;

  // The Rigidbody2D whose body carries this collider now; null for a kinematic follower or before the
  // collider has joined the world.
  Rigidbody2D* attachedRigidbody() const;
  // Whether the collider has a shape in the world (false while waiting for the next step, or when its
  // data is invalid: the error is logged with the object's name).
  bool isInWorld() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Rebuild the fixture now (a shape's setters call this).
  void Refresh();

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorld::Impl;
  detail::ColliderRecord* record_ = nullptr;
};

}  // namespace orv
