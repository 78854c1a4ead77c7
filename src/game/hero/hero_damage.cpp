// HeroController's hits, shield and death.
#include "game/data/google_play_game_script.h"
#include "game/data/gpgs_ids.h"
#include "game/hero/hero_controller.h"
#include "game/level/camera_controller.h"
#include "game/level/game_play_manager.h"
#include "game/level/sound_hook.h"
#include "platform/animation/animator.h"
#include "platform/render/particle_system.h"
#include "platform/scene/camera.h"
#include "platform/scene/engine.h"
#include "platform/services/device_service.h"

namespace orv {

// The order of the tests matters: "hole" comes before the shield, so a pit leaves the shield
// unbroken, and the shield comes before the other words, so a hit it takes plays no death sound.
void HeroController::TakeHit(const std::string& deadMethod) {
  if (isDead) return;
  if (deadMethod == "hole") {
    Dead();  // a pit kills through the shield, quietly
  } else if (isBarrierActive) {
    DestroyBarrier();
  } else if (deadMethod == "enemy") {
    PlaySound(engine(), "dead");
    DeadByEnemy();
  } else if (deadMethod == "spike") {
    PlaySound(engine(), "dead");
    DeadBySpike();
  } else {
    Dead();
  }
}

void HeroController::TakeHitFrom(const std::string& deadMethod, GameObject* source) {
  if (isDead) return;
  TakeHit(deadMethod);
  // He was alive on entry, so isDead here means this very hit killed him; a hit the shield took
  // records no killer. Dead has already called GameOver by now, so code run inside that call does
  // not see this killer yet.
  if (isDead && source) {
    killer.Reset(source);
    killerName = KillerNameOf(*source);
  }
}

// Adds the death pose and the camera shake to Dead; a pit goes straight to Dead and has neither.
// The sound comes from TakeHit, so a direct call is silent.
void HeroController::DeadByEnemy() {
  if (anim) anim->SetBool("isDead", true);
  if (Camera* main = Camera::Main(engine()))
    if (auto* shake = main->GetComponent<CameraController>()) shake->ShakeCamera();
  Dead();
}

void HeroController::DeadBySpike() { DeadByEnemy(); }

void HeroController::Dead() {
  GooglePlayGameScript::IncrementAchievement(GPGSIds::achievement_dont_give_up, 1);
  GooglePlayGameScript::IncrementAchievement(GPGSIds::achievement_dead_addict, 1);
  // Set before GameOver, so a hit arriving during that call is ignored.
  isDead = true;
  if (GamePlayManager* manager = gameManager.get()) manager->GameOver();
  engine().Destroy(&gameObject(), 3.0f);
  // The held power's effects go at once instead of staying with the body for its last 3 seconds.
  if (GameObject* aura = tempLightBallSurround.get()) engine().Destroy(aura);
  if (ParticleSystem* glow = tempPowerBlastLightParticle.get()) engine().Destroy(&glow->gameObject());
}

void HeroController::CreateBarrier() {
  if (isBarrierActive) return;
  // Set whether or not the template yields an object: the flag is what stops a hit, tempBarrier is
  // only the picture.
  isBarrierActive = true;
  tempBarrier.Reset(AttachEffect(barrier));
}

void HeroController::DestroyBarrier() {
  isBarrierActive = false;
  PlaySound(engine(), "barrier_break");
  if (DeviceService* device = FindDeviceService(engine())) device->Vibrate();
  // The shadow form lets him pass through what broke the shield instead of being hit by it again
  // at once.
  shadowCo = StartCoroutine(TurnShadow(1.25f));
  const Vec3 at = transform().position();
  if (barrierBreakParticle) engine().Destroy(engine().Instantiate(barrierBreakParticle, at), 2.0f);
  if (barrierBlast) {
    GameObject* blast = engine().Instantiate(barrierBlast, at);
    // The blast travels with the hero, while the break particles stay where the shield broke.
    if (blast) blast->transform().SetParent(&transform(), true);
    engine().Destroy(blast, 2.0f);
  }
  if (GameObject* shield = tempBarrier.get()) engine().Destroy(shield);
}

}  // namespace orv
