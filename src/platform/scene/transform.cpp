/*
 * Stores position, rotation and scale relative to the parent and works out world values by
 * recursing up the parent chain on each call, with nothing cached. World setters turn their value
 * back into the parent's space before storing it. SetParent keeps both sides of the tree links in
 * step and refuses cycles, on which these walks would never end.
 */
#include "platform/scene/transform.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace orv {

// Scale, then turn, then move; z is only moved. With scale 2, rotation 90 and position (5, 0), the
// local point (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
  const Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
  const Vec2 turned = Rotate(scaled, localRotation_);
  const Vec3 inParent{turned.x + localPosition_.x, turned.y + localPosition_.y, local.z + localPosition_.z};
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec2 turned = Rotate(Vec2{inParent.x - localPosition_.x, inParent.y - localPosition_.y}, -localRotation_);
  // An axis scaled to zero cannot be inverted, so its coordinate becomes 0 instead of dividing by
  // zero.
  const float sx = localScale_.x == 0 ? 0 : 1 / localScale_.x;
  const float sy = localScale_.y == 0 ? 0 : 1 / localScale_.y;
  return {turned.x * sx, turned.y * sy, inParent.z - localPosition_.z};
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// Angles add up without wrapping: 350 under a parent at 20 reads 370.
float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void Transform::SetRotation(float worldDegrees) {
  localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  const Vec3 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  // Only the sign of axis.z counts, and zero turns like a positive axis.
  const float turn = axis.z < 0 ? -degrees : degrees;
  const Vec3 pos = position();
  const Vec2 offset = Rotate(Vec2{pos.x - point.x, pos.y - point.y}, turn);
  SetPosition({point.x + offset.x, point.y + offset.y, pos.z});
  SetRotation(rotation() + turn);
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at this object, so it counts as its own child; SetParent relies on that to
  // refuse itself as parent.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return owner_->RootIndex();
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Erasing this way keeps the remaining siblings in order.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

bool Transform::SetParent(Transform* parent, bool keepWorldPosition) {
  if (parent == parent_) return true;
  if (parent && parent->IsChildOf(*this)) return false;
  // World values must be read before the links change, as they depend on the old parent.
  const Vec3 worldPos = position();
  const float worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  const bool wasActive = owner_->activeInHierarchy();
  owner_->BeforeReparent();
  DetachFromParent();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
  }
  if (keepWorldPosition) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    // A world scale of 2 under a parent scale of 4 is stored as 0.5.
    localScale_ = {ps.x == 0 ? 0 : worldScale.x / ps.x, ps.y == 0 ? 0 : worldScale.y / ps.y,
                   ps.z == 0 ? 0 : worldScale.z / ps.z};
  }
  owner_->AfterReparent(wasActive);
  return true;
}

}  // namespace orv
