// Advances the animators in step 5 of the frame and owns the registry of animatable properties.
// Added to the Engine by RegisterAnimation, which also registers the Animator type and the loaders of
// clips (Resources/<path>.clip.json) and controllers (Resources/<path>.controller.json).
#pragma once

#include "platform/scene/object.h"

#include <memory>
#include <set>
#include <vector>

#include "platform/animation/animation_property.h"
#include "platform/scene/engine_system.h"

namespace orv {

class Engine;

class Animator;
struct AnimatorController;

class AnimationSystem : public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine);

  // Every active, enabled, awoken Animator advances by the frame's game time, in the order they woke.
  void OnLateUpdate(float deltaTime) override;
  // Animators join when they wake and leave when destroyed, so a frame never searches the scenes.
  void Add(Animator& animator);
  // A single-mode load lets the old scenes' assets go: what the new scene keys is readied again.
  void OnSingleLoad() override { prepared_.clear(); }

  // Other modules bind their properties here ("sprite", "color") before scenes load.
  AnimationProperties& properties() { return properties_; }

 private:
  Engine& engine_;
  AnimationProperties properties_;
  std::vector<Ref<Animator>> animators_;
  // Controllers whose keyed values have been readied since the last single-mode load (kept alive
  // here, so an address is never reused).
  std::set<std::shared_ptr<const AnimatorController>> prepared_;
};

// Registers the Animator, the loaders and the system; safe to call more than once.
void RegisterAnimation(Engine& engine);

}  // namespace orv
