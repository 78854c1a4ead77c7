// Private to the physics module: the records that tie components to Box2D bodies and fixtures, and the
// world's state behind PhysicsWorld. The only header of the module that includes Box2D.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/scene/object.h"

namespace orv {

class Engine;
class GameObject;

namespace detail {

struct ColliderRecord;

// A body: a Rigidbody2D's, or a kinematic follower made for the colliders of one object that has none.
struct BodyRecord {
  PhysicsWorld::Impl* world = nullptr;
  GameObject* object = nullptr;      // the Transform the body follows and writes
  Rigidbody2D* rigidbody = nullptr;  // null for a follower
  b2Body* body = nullptr;            // null while pending
  bool pending = true;
  bool massDirty = true;
  std::vector<ColliderRecord*> colliders;

  // The fields as last applied to the body; a difference is a change made between steps.
  struct Applied {
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1, gravityScale = 1;
    bool freezeRotation = false, simulated = true, isBullet = false;
    Vec2 velocity;
  } applied;

  // The world pose last written to (or taken from) the Transform: any other value means it was moved.
  Vec2 writtenPosition;
  float writtenRotation = 0;
  // The body's pose before and after the last step, for interpolation and to skip unmoved bodies.
  b2Vec2 prevPosition{0, 0}, currPosition{0, 0};
  float prevAngle = 0, currAngle = 0;
  // The body-space pose the Transform shows (stepped, or interpolated).
  b2Vec2 shownPosition{0, 0};
  float shownAngle = 0;

  b2Vec2 pendingForce{0, 0}, pendingImpulse{0, 0};
};

// A collider's fixture and what it was built from.
struct ColliderRecord {
  PhysicsWorld::Impl* world = nullptr;
  Collider2D* collider = nullptr;
  Ref<Collider2D> ref;
  uint32_t id = 0;  // creation order; names the collider in contact pairs
  BodyRecord* body = nullptr;
  b2Fixture* fixture = nullptr;
  bool pending = true;

  struct Built {
    ColliderShape shape;
    Vec2 offset, relPosition, scale;
    float relRotation = 0, friction = 0, bounciness = 0;
    bool isTrigger = false;
    bool operator==(const Built&) const = default;
  } built;
  bool hasBuilt = false;
  int layer = 0;
};

}  // namespace detail

struct PhysicsWorld::Impl : b2ContactListener {
  Impl(Engine& e, PhysicsSettings s);
  ~Impl() override;

  Engine& engine;
  PhysicsSettings settings;
  bool filtersDirty = false;
  std::unique_ptr<b2World> world;

  std::vector<std::unique_ptr<detail::BodyRecord>> bodies;        // enlist order
  std::vector<std::unique_ptr<detail::ColliderRecord>> colliders;  // enlist order
  std::unordered_map<GameObject*, detail::BodyRecord*> followers;
  int pendingCount = 0;
  uint32_t nextColliderId = 1;

  // Contacts. A pair is two collider ids, the lower first. `touching` is Box2D's view, kept by the
  // callbacks; `delivered` is what receivers were told. Events are the differences, settled pair by
  // pair in the order Box2D reported them, so each enter and each exit happens exactly once.
  struct Touch {
    int count = 0;  // an edge chain touches through several contacts
    bool sensor = false;
    Vec2 normal;    // from the lower id's collider toward the higher's
    std::vector<Vec2> points;
    Vec2 relativeVelocity;  // of the higher id's side relative to the lower's
    Ref<Collider2D> a, b;   // lower id first
  };
  struct Delivered {
    bool sensor = false;
    Ref<Collider2D> a, b;
    Ref<GameObject> receiversA[2], receiversB[2];  // own object, then the body's object if another
  };
  std::unordered_map<uint64_t, Touch> touching;
  std::unordered_map<uint64_t, Delivered> delivered;
  std::vector<uint64_t> queue;

  // b2ContactListener: record only, never touch the world here.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  void NewWorld();
  // Components.
  void EnlistBody(Rigidbody2D& rb);
  void WithdrawBody(Rigidbody2D& rb);
  void EnlistCollider(Collider2D& c);
  void WithdrawCollider(Collider2D& c, bool silent);
  void RefreshCollider(Collider2D& c);

  // Before the step.
  void Reconcile();
  void CreatePending();
  void CreateBody(detail::BodyRecord& r);
  detail::BodyRecord* BodyFor(Collider2D& c);
  detail::BodyRecord& FollowerFor(GameObject& o);
  void SyncRigidbody(detail::BodyRecord& r);
  void FollowTransform(detail::BodyRecord& r);
  void SyncCollider(detail::ColliderRecord& r);
  void AttachCollider(detail::ColliderRecord& r, detail::BodyRecord& body);
  void DetachFixture(detail::ColliderRecord& r);
  void BuildFixture(detail::ColliderRecord& r);
  detail::ColliderRecord::Built Describe(const detail::ColliderRecord& r) const;
  b2Filter FilterFor(int layer) const;
  void ApplyMass(detail::BodyRecord& r);
  void DropBody(detail::BodyRecord& r);

  // After the step.
  void WriteBack();
  void Show(detail::BodyRecord& r, b2Vec2 position, float angle);
  void Dispatch();
  void Settle(uint64_t key);
  void FlushGoing(uint32_t id);
  void Deliver(const Delivered& d, bool enter, const Touch* touch);
};

}  // namespace orv
