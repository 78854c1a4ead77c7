/*
 * Shows the burst first and only then hands over to the base class's death.
 */
#include "game/enemies/robomb.h"

namespace orv {

void Robomb::TakeHit() { Dead(); }

void Robomb::Dead() {
  SpawnHitParticle();
  Enemy::Dead();
}

}  // namespace orv
