// What a receiver of OnCollisionEnter2D learns about a solid contact. Made by the PhysicsWorld for
// the length of the call only: keep Ref<>s, never the references, past it.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace orv {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
  Vec2 point;   // world position
  Vec2 normal;  // unit, pointing from the other collider toward the receiver's (ground under a body: (0, 1))
};

class Collision2D {
 public:
  Collision2D(Collider2D& other, Collider2D& own, Rigidbody2D* otherBody, Vec2 relativeVelocity,
              std::vector<ContactPoint2D> contacts)
      : other_(&other), own_(&own), otherBody_(otherBody), relativeVelocity_(relativeVelocity),
        contacts_(std::move(contacts)) {}

  // The collider that touched the receiver's: `collision.collider().gameObject().tag()`.
  Collider2D& collider() const { return *other_; }
  // The receiver's own collider of this contact (on its object, or a part of its body).
  Collider2D& otherCollider() const { return *own_; }
  // The object of collider().
  GameObject& gameObject() const;
  // The Rigidbody2D whose body carries collider(); null when that collider has no Rigidbody2D above it.
  Rigidbody2D* rigidbody() const { return otherBody_; }
  // Velocity of the other side relative to the receiver's at the first contact point, at impact.
  Vec2 relativeVelocity() const { return relativeVelocity_; }
  // One or two points; each normal points toward the receiver.
  const std::vector<ContactPoint2D>& contacts() const { return contacts_; }
  Vec2 normal() const { return contacts_.empty() ? Vec2{} : contacts_.front().normal; }

 private:
  Collider2D* other_;
  Collider2D* own_;
  Rigidbody2D* otherBody_;
  Vec2 relativeVelocity_;
  std::vector<ContactPoint2D> contacts_;
};

}  // namespace orv
