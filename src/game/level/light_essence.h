// A light essence: a pickup placed in the level scene along the hero's path. The hero's body entering
// its trigger area plays "light_pickup", adds one to the run's count and removes the essence.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/prefab.h"

namespace orv {

class GamePlayManager;

class LightEssence : public Component {
 public:
  Ref<GamePlayManager> battleManager;
  // The pick-up effect, shown where the essence was for `kPickParticleLife`; may be empty.
  Asset<Prefab> pickParticle;

  static constexpr float kPickParticleLife = 2.0f;

  void Start() override;
  // Counted once: after the first pick the object is being destroyed, and the physics world delivers
  // no further enters to it (a second part of the hero in the same step, or a later step).
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace orv
