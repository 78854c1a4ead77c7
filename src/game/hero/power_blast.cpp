/*
 * Schedules its own removal on Start; each trigger contact then destroys an obstacle or strikes
 * the enemy that HitTarget finds.
 */
#include "game/hero/power_blast.h"

#include "game/enemies/enemy.h"
#include "game/hero/hit_target.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/engine.h"

namespace orv {

void PowerBlast::Start() { engine().Destroy(&gameObject(), kLifeTime); }

void PowerBlast::OnTriggerEnter2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag("Obstracle")) {
    engine().Destroy(&o);
    return;
  }
  Enemy* enemy = HitTarget(other);
  if (!enemy) return;
  // Read before the strike, which can set isDead; AfterStrike flashes only on a change from false
  // to true.
  const bool wasDead = enemy->isDead;
  if (o.CompareTag("Enemy")) {
    enemy->Dead();  // at once: no hit effect, no "hit"
  } else {
    enemy->TakeHit();
  }
  AfterStrike(other, *enemy, wasDead);
}

}  // namespace orv
