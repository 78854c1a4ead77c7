#include "game/enemies/enemy.h"

#include "game/data/google_play_game_script.h"
#include "game/data/gpgs_ids.h"
#include "game/level/game_play_manager.h"
#include "game/level/hero_hook.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"

namespace orv {

void Enemy::InitialSetting() {
  if (!anim) anim.Reset(GetComponent<Animator>());
}

void Enemy::SpawnHitParticle() {
  if (!hitParticle) return;
  if (GameObject* effect = engine().Instantiate(hitParticle, transform().position()))
    engine().Destroy(effect, kHitParticleLife);
}

void Enemy::TakeHit() {
  SpawnHitParticle();
  Dead();
}

void Enemy::Dead() {
  GooglePlayGameScript::IncrementAchievement(GPGSIds::achievement_shadow_slayer, 1);
  GooglePlayGameScript::IncrementAchievement(GPGSIds::achievement_shadow_slaughter, 1);
  isDead = true;
  if (Animator* a = anim.get()) a->SetTrigger("Dead");
  SetPhysicsLayer(gameObject(), kDyingLayer);
  engine().Destroy(&gameObject());
}

void Enemy::SlowDead() {
  isDead = true;
  if (Animator* a = anim.get()) a->SetTrigger("Dead");
  SetPhysicsLayer(gameObject(), kDyingLayer);
  engine().Destroy(&gameObject(), kSlowDeadDelay);
}

void Enemy::BossDeath() { StartCoroutine(BossDeathSlowMotion(kBossSlowMotionDuration)); }

Sequence Enemy::BossDeathSlowMotion(float duration) {
  Ref<GamePlayManager> manager(FindComponentOn<GamePlayManager>("GamePlayManager"));
  // A level always holds its manager; without one the scale in force before is given back.
  const float before = time().timeScale;
  mutableTime().timeScale = kBossSlowMotionScale;
  co_await WaitForSeconds{duration};
  mutableTime().timeScale = manager ? manager->timeScale : before;
}

void Enemy::OnCollisionEnter2D(Collision2D& collision) {
  if (!isHarm) return;
  if (HeroHook* hero = HeroHookOf(collision.collider().gameObject())) hero->TakeHitFrom("enemy", &gameObject());
}

void Enemy::OnTriggerEnter2D(Collider2D& other) {
  if (!isHarm) return;
  if (HeroHook* hero = HeroHookOf(other.gameObject()); hero && !hero->IsHeroDead()) hero->TakeHitFrom("enemy", &gameObject());
}

}  // namespace orv
