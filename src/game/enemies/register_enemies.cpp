#include "game/enemies/register_enemies.h"

#include "game/enemies/enemy.h"
#include "platform/animation/animator.h"
#include "platform/scene/type_registry.h"

namespace orv {

void RegisterEnemies(TypeRegistry& r) {
  r.Register<Enemy>("Enemy")
      .Field("anim", &Enemy::anim)
      .Field("isHarm", &Enemy::isHarm)
      .Field("hitParticle", &Enemy::hitParticle)
      .State("isDead", &Enemy::isDead)
      .Operation("TakeHit", &Enemy::TakeHit)
      .Operation("Dead", &Enemy::Dead);
}

}  // namespace orv
