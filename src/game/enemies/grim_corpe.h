// GrimCorpe: Grim's hittable body (tagged "Boss"). The base TakeHit shows the hit particle and calls
// Dead, so one hit of the sword, the light ball or the blast ends the fight.
#pragma once

#include "game/enemies/enemy.h"

namespace orv {

class Grim;

class GrimCorpe : public Enemy {
 public:
  Ref<Grim> grim;

  // "dead" in the log, the slow death (no achievement), then Grim's own death.
  void Dead() override;
};

}  // namespace orv
