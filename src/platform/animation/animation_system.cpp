/*
 * Keeps the list of awake animators and advances them once per frame. An animator enters through
 * Awake and Add, which also readies its controller's keyed values, and is dropped after a pass
 * that finds its reference empty. RegisterAnimation adds the system first because both loaders use
 * its property registry.
 */
#include "platform/animation/animation_system.h"

#include "platform/animation/animator.h"
#include "platform/scene/engine.h"

namespace orv {

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine), properties_(engine.registry()) {}

void AnimationSystem::OnLateUpdate(float deltaTime) {
  // Animators that wake during this pass (an event may make one) wait for the next frame.
  const size_t count = animators_.size();
  bool gone = false;
  for (size_t i = 0; i < count; ++i) {
    // Indexed access is needed here, since an event fired by Advance may add an animator and
    // reallocate the vector.
    Animator* a = animators_[i].get();
    if (!a) {
      gone = true;
    } else if (a->isActiveAndEnabled()) {
      a->Advance(deltaTime);
    }
  }
  // Removal waits until the loop is over so that no index shifts; the remaining animators keep
  // their wake order.
  if (gone) std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

void RegisterAnimation(Engine& engine) {
  // A second call ends here, before it could register the loaders and the type again.
  if (engine.GetSystem<AnimationSystem>()) return;
  auto& system = engine.AddSystem(std::make_unique<AnimationSystem>(engine));
  RegisterAnimationClipLoader(engine.assets(), system.properties(), engine.registry());
  RegisterAnimatorControllerLoader(engine.assets(), system.properties(), engine.registry());
  engine.registry()
      .Register<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .StateFn("state", [](const Animator& a) { return a.currentStateName(); })
      .StateFn("normalizedTime", [](const Animator& a) { return a.normalizedTime(); })
      .StateFn("parameters", [](const Animator& a) { return a.ParametersJson(); })
      .Operation("SetTrigger", &Animator::SetTrigger)
      .Operation("ResetTrigger", &Animator::ResetTrigger)
      .Operation("Play", &Animator::Play);
}

}  // namespace orv

namespace orv {

// Without an AnimationSystem in the engine the animator joins no list and is not advanced.
void Animator::Awake() {
  if (auto* system = engine().GetSystem<AnimationSystem>()) system->Add(*this);
}

}  // namespace orv

namespace orv {

void AnimationSystem::Add(Animator& animator) {
  animators_.emplace_back(&animator);
  const std::shared_ptr<const AnimatorController>& c = animator.controller.ptr;
  // The insert fails for a controller already readied, so animators sharing one prepare its keys a
  // single time until OnSingleLoad clears the set.
  if (!c || !prepared_.insert(c).second) return;
  for (const AnimatorState& state : c->states) {
    if (!state.clip) continue;
    for (const AnimationCurve& curve : state.clip->curves)
      if (curve.property && curve.property->prepare)
        for (const Keyframe& key : curve.keys) curve.property->prepare(key.value);
  }
}

}  // namespace orv
