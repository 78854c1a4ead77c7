// Helpers for the physics tests: an engine with the physics world added, objects with bodies and
// colliders made in one line, and a component that writes down every contact event it hears.
#pragma once

#include <string>
#include <vector>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body_2d.h"
#include "support/engine_fixture.h"

namespace orv::test {

// Records events as "enter:Ground", "exit:Zone", "hit:Ground" (the other collider's object name).
struct Probe : Component {
  std::vector<std::string> events;
  Vec2 lastNormal;
  Rigidbody2D* lastBody = nullptr;
  void OnTriggerEnter2D(Collider2D& other) override { events.push_back("enter:" + other.gameObject().name()); }
  void OnTriggerExit2D(Collider2D& other) override { events.push_back("exit:" + other.gameObject().name()); }
  void OnCollisionEnter2D(Collision2D& c) override {
    events.push_back("hit:" + c.collider().gameObject().name());
    lastNormal = c.normal();
    lastBody = c.rigidbody();
  }
  int Count(const std::string& e) const {
    int n = 0;
    for (const auto& x : events) n += x == e;
    return n;
  }
};

class PhysicsTest : public EngineTest {
 protected:
  PhysicsTest() : world_(AddPhysics(*engine_)) {}

  GameObject& Make(const std::string& name, Vec2 pos, Transform* parent = nullptr) {
    GameObject& o = engine_->CreateObject(name, parent);
    o.transform().SetPosition({pos.x, pos.y, 0});
    return o;
  }
  // A box collider, with a body of the given type when `type` is given (else a follower).
  BoxCollider2D& Box(GameObject& o, Vec2 size, bool trigger = false) {
    auto& b = o.AddComponent<BoxCollider2D>();
    b.size = size;
    b.isTrigger = trigger;
    return b;
  }
  Rigidbody2D& Body(GameObject& o, RigidbodyType2D type = RigidbodyType2D::Dynamic, float gravityScale = 1) {
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.bodyType = type;
    rb.gravityScale = gravityScale;
    return rb;
  }
  // Ground: a 40 x 1 box whose top is at y = 0, with no body of its own.
  GameObject& Ground(const std::string& name = "Ground") {
    GameObject& g = Make(name, {0, -0.5f});
    Box(g, {40, 1});
    return g;
  }

  PhysicsWorld& world_;
};

}  // namespace orv::test
