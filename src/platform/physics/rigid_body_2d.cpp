/*
 * Passes a component's calls on to its Box2D body once there is one, and answers for that body
 * until then. record_ separates three cases: null, where forces are dropped; set without a body,
 * where they are saved up in the record; and set with a body, where they act on it. Reads without
 * a body fall back to velocity_ or the Transform.
 */
#include "platform/physics/rigid_body_2d.h"

#include "platform/physics/internal/world_state.h"
#include "platform/scene/engine.h"

namespace orv {

Rigidbody2D::~Rigidbody2D() {
  // Freed without OnDisable (the engine shutting down): leave the world quietly.
  if (record_) record_->world->WithdrawBody(*this);
}

void Rigidbody2D::OnEnable() {
  // With no PhysicsWorld system nothing is enlisted.
  if (auto* w = engine().GetSystem<PhysicsWorld>()) w->impl_->EnlistBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (record_) record_->world->WithdrawBody(*this);
}

bool Rigidbody2D::hasBody() const { return record_ && record_->body; }

Vec2 Rigidbody2D::velocity() const {
  if (!hasBody()) return velocity_;
  const b2Vec2 v = record_->body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (!hasBody()) return;
  record_->body->SetLinearVelocity({v.x, v.y});
  // Box2D does not move sleeping bodies, so a nonzero velocity has to wake this one; zero leaves a
  // resting body asleep.
  if (v.x != 0 || v.y != 0) record_->body->SetAwake(true);
  record_->applied.velocity = v;
}

float Rigidbody2D::angularVelocity() const {
  return hasBody() ? record_->body->GetAngularVelocity() * kRadToDeg : 0.0f;
}

Vec2 Rigidbody2D::position() const {
  if (!hasBody()) return transform().position().xy();
  const b2Vec2 p = record_->body->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  return hasBody() ? record_->body->GetAngle() * kRadToDeg : transform().rotation();
}

void Rigidbody2D::AddForce(Vec2 f) {
  if (!record_) return;
  if (record_->body) {
    // Box2D gathers force until its next step, so velocity_ has nothing to pick up yet.
    record_->body->ApplyForceToCenter({f.x, f.y}, true);
  } else {
    record_->pendingForce += b2Vec2(f.x, f.y);
  }
}

void Rigidbody2D::AddImpulse(Vec2 i) {
  if (!record_) return;
  if (record_->body) {
    record_->body->ApplyLinearImpulseToCenter({i.x, i.y}, true);
    const b2Vec2 v = record_->body->GetLinearVelocity();
    // An impulse changes the velocity at once, so the result is read back into both copies: 2
    // newton-seconds on a resting 4 kg body give 0.5 units per second.
    velocity_ = record_->applied.velocity = {v.x, v.y};
  } else {
    record_->pendingImpulse += b2Vec2(i.x, i.y);
  }
}

bool FieldCodec<RigidbodyType2D>::Read(const Json& j, RigidbodyType2D& v, FieldReadContext&, std::string& e) {
  if (j == "dynamic") {
    v = RigidbodyType2D::Dynamic;
  } else if (j == "kinematic") {
    v = RigidbodyType2D::Kinematic;
  } else if (j == "static") {
    v = RigidbodyType2D::Static;
  } else {
    // v keeps its earlier value when the text matches no name.
    e = "expected \"dynamic\", \"kinematic\" or \"static\"";
    return false;
  }
  return true;
}

Json FieldCodec<RigidbodyType2D>::Write(RigidbodyType2D v) {
  switch (v) {
    case RigidbodyType2D::Kinematic: return "kinematic";
    case RigidbodyType2D::Static: return "static";
    default: return "dynamic";
  }
}

}  // namespace orv
