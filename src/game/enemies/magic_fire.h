// MagicFire: a fire that circles a centre point (its book) each frame in game time, so it stops while
// the game is paused; the fire itself stays upright.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class MagicFire : public Component {
 public:
  Ref<GameObject> centerCircle;    // may be empty: then the fire stays where it is
  float orbitDegreesPerSec = -90;  // positive is counter-clockwise on screen

  void Update() override { Orbit(); }
  void Orbit();
};

}  // namespace orv
