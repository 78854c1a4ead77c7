#include "game/enemies/enemy.h"

namespace orv {

// Filled in with the enemies.
void Enemy::TakeHit() {}
void Enemy::Dead() {}

}  // namespace orv
