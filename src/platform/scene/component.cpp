/*
 * Carries a component's enabled state and passes its sequence, lookup and service calls on to the
 * engine of its object. Most of these calls dereference the object pointer, so they need a
 * component that is already attached; the destructor alone tests for null.
 */
#include "platform/scene/component.h"

#include "platform/scene/engine.h"

namespace orv {

Component::~Component() {
  if (gameObject_) gameObject_->engine().sequences().StopAll(this);
}

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }

// Hooks run only on an awoken component of an active object. Otherwise just the flag changes, and
// Attach or Activate calls OnEnable later. enabledCalled_ keeps OnEnable and OnDisable strictly
// paired, and is set before the hook so that a nested call cannot repeat it.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled) engine().startsPending_ = true;
  if (!gameObject_->activeInHierarchy() || !awoken_) return;
  if (enabled && !enabledCalled_) {
    enabledCalled_ = true;
    engine().Guarded(*this, "OnEnable", [&] { OnEnable(); });
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    engine().Guarded(*this, "OnDisable", [&] { OnDisable(); });
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

SequenceHandle Component::StartCoroutine(Sequence sequence) {
  // Like a disabled behaviour in other engines, an inactive object cannot start sequences.
  if (!gameObject_->activeInHierarchy()) return {};
  return engine().sequences().Start(std::move(sequence), this);
}
void Component::StopCoroutine(SequenceHandle handle) { engine().sequences().Stop(handle); }
void Component::StopAllCoroutines() { engine().sequences().StopAll(this); }

const Time& Component::time() const { return engine().time(); }
Time& Component::mutableTime() const { return engine().time(); }
const InputState& Component::input() const { return engine().input(); }
Random& Component::random() const { return engine().random(); }
Log& Component::log() const { return engine().log(); }
GameObject* Component::Find(std::string_view name) const { return engine().Find(name); }
GameObject* Component::FindWithTag(std::string_view tag) const { return engine().FindWithTag(tag); }

}  // namespace orv
