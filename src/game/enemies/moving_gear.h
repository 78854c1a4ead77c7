// MovingGear: a gear that waits still until scene data (an animation event, a detector) calls Active,
// then rolls toward the oncoming hero and removes itself 10 game seconds later.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class Rigidbody2D;

class MovingGear : public Component {
 public:
  static constexpr float kLifeAfterActive = 10.0f;
  Ref<Rigidbody2D> body;
  float speed = -5;  // world units per second; negative is toward the hero

  // Keeps the body's vertical velocity, so a gear in the air still falls.
  void Active();
};

}  // namespace orv
