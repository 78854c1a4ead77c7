// HeroController's action: the sword, the two held powers, the pickups that give them and the shadow form.
#include "game/hero/hero_controller.h"
#include "game/level/sound_hook.h"
#include "platform/animation/animator.h"
#include "platform/physics/physics_world.h"
#include "platform/render/particle_system.h"
#include "platform/scene/engine.h"

namespace orv {

void HeroController::Action() {
  // The frame loop clears the request either way, so a press during the cool-down is lost.
  if (!readyAction) return;
  if (powerUp == "lightball") {
    ShootLightBall();
  } else if (powerUp == "blast") {
    BlastPower();
  } else {
    Slash();
  }
  readyAction = false;
}

void HeroController::Slash() {
  PlaySound(engine(), "slash");
  if (swordAnim) swordAnim->SetTrigger("Slash1");
  lastSlashAt = time().time;
}

void HeroController::ShootLightBall() {
  PlaySound(engine(), "power_lightball");
  // The ball leaves from the aura; without one (its template failed to load) it leaves from the hero.
  const Transform& from = tempLightBallSurround ? tempLightBallSurround->transform() : transform();
  engine().Instantiate(lightBallPrefab, from.position(), from.rotation());
  powerUp.clear();
  if (GameObject* aura = tempLightBallSurround.get()) engine().Destroy(aura);
}

void HeroController::BlastPower() {
  PlaySound(engine(), "power_blast");
  AttachEffect(powerBlast);
  powerUp.clear();
  if (ParticleSystem* glow = tempPowerBlastLightParticle.get()) {
    glow->Stop();
    engine().Destroy(&glow->gameObject(), 2.0f);
  }
}

GameObject* HeroController::AttachEffect(const Asset<Prefab>& effect) {
  if (!effect) return nullptr;
  GameObject* e = engine().Instantiate(effect, transform().position(), transform().rotation());
  if (e) e->transform().SetParent(&transform(), true);
  return e;
}

void HeroController::PickPower(const std::string& power) {
  if (power == "lightball") {
    if (powerUp == "lightball") return;
    powerUp = "lightball";
    tempLightBallSurround.Reset(AttachEffect(lightBallSurround));
  } else if (power == "shadow") {
    if (isShadowed) StopCoroutine(shadowCo);
    shadowCo = StartCoroutine(TurnShadow(3.0f));
  } else if (power == "blast") {
    if (powerUp == "blast") return;
    powerUp = "blast";
    GameObject* glow = AttachEffect(powerBlastLightParticle);
    tempPowerBlastLightParticle.Reset(glow ? glow->GetComponentInChildren<ParticleSystem>(true) : nullptr);
  }
}

Sequence HeroController::TurnShadow(float duration) {
  if (ParticleSystem* p = shadowParticle.get()) p->Play();
  SetPhysicsLayer(gameObject(), kShadowLayer);
  isShadowed = true;
  SetSpritesMaterial(shadowMaterial);
  co_await WaitForSeconds{duration};
  SetPhysicsLayer(gameObject(), kHeroLayer);
  isShadowed = false;
  if (ParticleSystem* p = shadowParticle.get()) p->Stop();
  SetSpritesMaterial(defaultMaterial);
  co_await NextFrame{};
}

bool HeroController::IsSlashing() const {
  return lastSlashAt >= 0 && time().time - lastSlashAt < 0.25;
}

}  // namespace orv
