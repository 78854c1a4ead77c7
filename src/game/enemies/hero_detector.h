// HeroDetector: a trigger area ahead of an encounter. The hero entering sets "Active" on an animator
// (an enemy waking, a gear released); the hero leaving removes the animated object 3 game seconds
// later, once it is behind. Lives on a level object; the animator is scene-set.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class Animator;

class HeroDetector : public Component {
 public:
  static constexpr float kRemoveDelay = 3.0f;
  Ref<Animator> anim;

  void OnTriggerEnter2D(Collider2D& other) override;
  // Nothing when the animated object is already gone.
  void OnTriggerExit2D(Collider2D& other) override;
};

}  // namespace orv
