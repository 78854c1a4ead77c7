// A body that the physics world moves: dynamic (gravity, forces, contacts), kinematic (moves only by
// its velocity) or static. Colliders on its object and on descendants without a nearer Rigidbody2D are
// its shapes. Owned by its GameObject; its Box2D body is owned by the PhysicsWorld.
//
// Fields are plain data: a change made between steps (by code, a scenario `set` or an animation) is
// applied before the next step. SetVelocity, AddForce and AddImpulse act on the body at once.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/component.h"
#include "platform/scene/field_codec.h"

namespace orv {

namespace detail {
struct BodyRecord;
}
class TypeRegistry;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Component {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1;           // kilograms; the shapes' inertia is scaled to it
  float gravityScale = 1;
  bool freezeRotation = false;
  bool simulated = true;    // off: the body and its shapes leave the world (contacts end)
  // Show in the Transform, after each frame's steps, the pose between the last two steps (for bodies
  // that the camera follows); the body itself keeps the stepped pose.
  bool interpolate = false;
  // Continuous collision against other dynamic bodies too (small fast projectiles).
  bool isBullet = false;

  // Linear velocity, world units per second. Before the body exists, the value it will start with.
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  // The stepped pose of the body (for an interpolating body, not what its Transform shows).
  Vec2 position() const;
  float rotation() const;  // degrees

  // Force in newtons for the next step; impulse in newton-seconds, at once. Dynamic bodies only.
  void AddForce(Vec2 force);
  void AddImpulse(Vec2 impulse);

  // Whether the body is in the world now (it is created before the first step after OnEnable).
  bool hasBody() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorld::Impl;
  friend void RegisterPhysics(TypeRegistry&);
  Vec2 velocity_{};  // the scene field "velocity"; kept equal to the body's after every step
  detail::BodyRecord* record_ = nullptr;
};

// Scene data names the body type as text.
template <>
struct FieldCodec<RigidbodyType2D> {
  static bool Read(const Json& j, RigidbodyType2D& v, FieldReadContext&, std::string& e);
  static Json Write(RigidbodyType2D v);
};

}  // namespace orv
