#include "platform/animation/animation_system.h"

#include "platform/animation/animator.h"
#include "platform/scene/engine.h"

namespace orv {

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine), properties_(engine.registry()) {}

void AnimationSystem::OnLateUpdate(float deltaTime) {
  // Collected first: an event may create or activate animators, which then wait for the next frame.
  for (Animator* a : engine_.FindObjectsOfType<Animator>())
    if (a->hasAwoken() && a->isActiveAndEnabled()) a->Advance(deltaTime);
}

void RegisterAnimation(Engine& engine) {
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
