/*
 * On Start it spawns the muzzle flash, sets the ball flying and schedules the removal of both;
 * each trigger contact that HitTarget resolves to an enemy then lands one hit.
 */
#include "game/hero/shadow_ball.h"

#include "game/enemies/enemy.h"
#include "game/hero/hit_target.h"
#include "game/level/sound_hook.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/scene/engine.h"

namespace orv {

void ShadowBall::Start() {
  if (shootParticle) {
    GameObject* flash = engine().Instantiate(shootParticle, transform().position());
    tempShootParticle.Reset(flash);
    engine().Destroy(flash, 2.0f);
  }
  body.Reset(GetComponent<Rigidbody2D>());
  // Only the horizontal speed is replaced; the body keeps its vertical velocity.
  if (body) body->SetVelocity({speed, body->velocity().y});
  engine().Destroy(&gameObject(), lifeTime);
}

void ShadowBall::OnTriggerEnter2D(Collider2D& other) {
  Enemy* enemy = HitTarget(other);
  if (!enemy) return;
  PlaySound(engine(), "hit");
  const bool wasDead = enemy->isDead;
  enemy->TakeHit();
  AfterStrike(other, *enemy, wasDead);
}

}  // namespace orv
