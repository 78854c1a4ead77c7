// Position, rotation and scale of a GameObject in its parent's space, and the ordered children.
// Owned by its GameObject; the parent and children pointers do not own (the Engine owns all objects).
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace orv {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }

  // Local values, relative to the parent (or the world for a root).
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }  // degrees, counter-clockwise
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  // World values, derived through the parents.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  void Translate(Vec3 delta) { SetPosition(position() + delta); }
  // Turns about `point` by `degrees`; `axis` is the axis out of the screen (0, 0, 1) or its opposite.
  void RotateAround(Vec3 point, Vec3 axis, float degrees);

  Transform* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Re-parents (null for a root). With keepWorldPosition the object stays where it is in the world;
  // without it the local values are kept, so it moves with the new parent's layout.
  // Returns false (and changes nothing) when the new parent is this object or one of its descendants.
  bool SetParent(Transform* parent, bool keepWorldPosition = true);
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();
  int GetSiblingIndex() const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class SceneLoader;
  void DetachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace orv
