/*
 * Keeps an object's active state, components and place in the scene in step with the Engine. A
 * detached object only records changes; once it is attached, they are passed on to the Engine.
 * BeforeReparent has to run while the old parent is still set, and AfterReparent once the new one
 * is.
 */
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/scene/engine.h"

namespace orv {

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (attached_) engine_->Activate(*this, true);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  if (const TypeInfo* info = engine_->registry().TypeOf(c)) c.typeName_ = info->name;
  c.objectActive_ = activeInHierarchy_;
  components_.push_back(std::move(component));
  if (attached_) {
    engine_->RegisterComponent(c);
    if (activeInHierarchy_) {
      c.awoken_ = true;
      engine_->Guarded(c, "Awake", [&] { c.Awake(); });
      // Awake may have disabled the component, deactivated the object or already led to OnEnable,
      // so all three are tested again. The flag is set before the call so that a nested activation
      // does not repeat it.
      if (c.enabled_ && c.gameObject_->activeInHierarchy_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        engine_->Guarded(c, "OnEnable", [&] { c.OnEnable(); });
      }
    }
  }
  return c;
}

int GameObject::RootIndex() const {
  if (!scene_) return 0;
  const auto& roots = scene_->roots_;
  auto it = std::find(roots.begin(), roots.end(), this);
  return static_cast<int>(it - roots.begin());
}

void GameObject::BeforeReparent() {
  // A root leaves its scene's root list; a child that becomes a root joins it below.
  if (!transform_.parent_ && scene_) {
    auto& roots = scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
  }
}


void GameObject::AfterReparent(bool wasActive) {
  if (transform_.parent_) {
    Scene* s = transform_.parent_->gameObject().scene_;
    std::vector<Transform*> stack{&transform_};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      // The whole subtree takes the new parent's scene, since the move may cross scenes.
      t->gameObject().scene_ = s;
      for (Transform* c : t->children()) stack.push_back(c);
    }
  } else if (scene_) {
    scene_->roots_.push_back(this);
  }
  // Moving an active object under an inactive parent gives true against false, so the Engine is
  // told; equal states need no call.
  if (attached_ && wasActive != (activeSelf_ && (transform_.parent_ ? transform_.parent_->gameObject().activeInHierarchy_ : true)))
    engine_->Activate(*this, true);
}

}  // namespace orv
