// HeroAttackArea: the trigger area of the hero's sword. The slash animation turns its collider on; every
// enemy or boss body it touches then takes a hit, with a flash and the sound "hit". Owned by the sword.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/prefab.h"

namespace orv {

class HeroAttackArea : public Component {
 public:
  Asset<Prefab> hitEffect;     // the hit flash, may be empty
  Ref<GameObject> hitPosition;  // where the flash goes; empty: at the body that was hit

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace orv
