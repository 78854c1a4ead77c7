// Enemy: the base of every creature that hurts the hero on contact and can be hit by its attacks.
// TakeHit and Dead are virtual so that a robomb's or a boss's own rules run whoever calls them.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/prefab.h"

namespace orv {

class Animator;

class Enemy : public Component {
 public:
  bool isDead = false;
  Ref<Animator> anim;
  bool isHarm = true;
  Asset<Prefab> hitParticle;

  // One hit from the hero's sword, light ball, or (for bosses) blast.
  virtual void TakeHit();
  // Quick death: counts toward the enemy achievements and removes the enemy at the end of the frame.
  virtual void Dead();
};

}  // namespace orv
