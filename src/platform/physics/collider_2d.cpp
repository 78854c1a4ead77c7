/*
 * Ties a collider to the physics world through `record_`: enabling enlists it, disabling or
 * destroying withdraws it, and a shape's setters ask for a rebuild. While `record_` is null,
 * withdrawal and rebuild requests do nothing, and a setter just stores its value.
 */
#include "platform/physics/collider_2d.h"

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/internal/world_state.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/scene/engine.h"

namespace orv {

Collider2D::~Collider2D() {
  // The derived shape is already destroyed here, so nothing this call reaches may use the pure
  // virtual shape().
  if (record_) record_->world->WithdrawCollider(*this, /*silent=*/true);
}

void Collider2D::OnEnable() {
  if (auto* w = engine().GetSystem<PhysicsWorld>()) w->impl_->EnlistCollider(*this);
}

void Collider2D::OnDisable() {
  if (record_) record_->world->WithdrawCollider(*this, /*silent=*/false);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return record_ && record_->body ? record_->body->rigidbody : nullptr;
}

bool Collider2D::isInWorld() const { return record_ && record_->fixture; }

void Collider2D::Refresh() {
  if (record_) record_->world->RefreshCollider(*this);
}

void BoxCollider2D::SetSize(Vec2 s) {
  // Compared with the field, not with the built fixture: after a direct write of the same size
  // this returns without a rebuild.
  if (s == size) return;
  size = s;
  Refresh();
}

void BoxCollider2D::SetOffset(Vec2 o) {
  if (o == offset) return;
  offset = o;
  Refresh();
}

void CircleCollider2D::SetRadius(float r) {
  if (r == radius) return;
  radius = r;
  Refresh();
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> p) {
  points = std::move(p);
  Refresh();
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> p) {
  points = std::move(p);
  Refresh();
}

GameObject& Collision2D::gameObject() const { return other_->gameObject(); }

}  // namespace orv
