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
#include "platform/scene/scene.h"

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

namespace {
// Cut short with the boss's own object (its 5-second timer), the slow motion leaves the half speed to
// whatever sets the scale next. Cut short because the level itself went away (the game-over overlay's
// main menu, pressed during the slow motion), nothing in the next scene would ever set it again: the
// menus would run at half speed. So then the level's own scale is given back.
struct LevelScaleOnUnload {
  Ref<GamePlayManager>& manager;
  Time& clock;
  bool hadLevel;
  float levelScale;
  bool finished = false;
  ~LevelScaleOnUnload() {
    if (finished || !hadLevel) return;
    const Scene* level = manager ? manager->gameObject().scene() : nullptr;
    if (!manager || (level && level->isUnloading())) clock.timeScale = levelScale;
  }
};
}  // namespace

Sequence Enemy::BossDeathSlowMotion(float duration) {
  Ref<GamePlayManager> manager(FindComponentOn<GamePlayManager>("GamePlayManager"));
  // A level always holds its manager; without one the scale in force before is given back.
  const float before = time().timeScale;
  LevelScaleOnUnload unload{manager, mutableTime(), static_cast<bool>(manager), manager ? manager->timeScale : before};
  mutableTime().timeScale = kBossSlowMotionScale;
  co_await WaitForSeconds{duration};
  mutableTime().timeScale = manager ? manager->timeScale : before;
  unload.finished = true;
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
