// Robomb: the forest's walking bomb, a common enemy (tag "Enemy") whose burst shows however it dies,
// by the sword, the light ball or the blast, exactly once per death. Lives on its object in the level.
#pragma once

#include "game/enemies/enemy.h"

namespace orv {

class Robomb : public Enemy {
 public:
  // A hit goes straight to Dead, which shows the particle, so a hit does not show it twice.
  void TakeHit() override;
  void Dead() override;
};

}  // namespace orv
