/*
 * Turns an enemy's contact with the sword's trigger into a strike: an optional flash, the sound,
 * the hit and then AfterStrike. A contact for which HitTarget finds no enemy ends at once, without
 * flash or sound.
 */
#include "game/hero/hero_attack_area.h"

#include "game/enemies/enemy.h"
#include "game/hero/hit_target.h"
#include "game/level/sound_hook.h"
#include "platform/core/random.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/engine.h"

namespace orv {

void HeroAttackArea::OnTriggerEnter2D(Collider2D& other) {
  Enemy* enemy = HitTarget(other);
  if (!enemy) return;
  if (hitEffect) {
    const Vec3 at = hitPosition ? hitPosition->transform().position() : other.gameObject().transform().position();
    if (GameObject* flash = engine().Instantiate(hitEffect, at)) {
      flash->transform().RotateAround(flash->transform().position(), {0, 0, 1}, random().Range(-50.0f, 20.0f));
      const float s = random().Range(1.5f, 2.5f);
      flash->transform().SetLocalScale({s, s, 0});
      engine().Destroy(flash, 0.75f);
    }
  }
  PlaySound(engine(), "hit");
  // Read before TakeHit, which may change it, so AfterStrike gets the state from before this
  // strike.
  const bool wasDead = enemy->isDead;
  enemy->TakeHit();
  AfterStrike(other, *enemy, wasDead);
}

}  // namespace orv
