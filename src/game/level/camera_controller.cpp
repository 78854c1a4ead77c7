#include "game/level/camera_controller.h"

#include "game/level/hero_hook.h"
#include "platform/animation/animator.h"
#include "platform/scene/engine.h"

namespace orv {

void CameraController::Start() {
  hero.Reset(TaggedHeroBody(engine()));
  if (hero) offSet = {transform().position().x - hero->transform().position().x, 0, 0};
  anim.Reset(GetComponent<Animator>());
}

void CameraController::FixedUpdate() {
  if (GameObject* h = hero.get()) {
    if (HeroHook* hook = HeroHookOf(*h); hook && hook->IsHeroDead()) return;
    transform().SetPosition({h->transform().position().x + offSet.x, 0, -10});
  }
  if (isShake) {
    if (shakeDurationCountdown <= 0) {
      isShake = false;
    } else {
      const Vec2 jitter = random().insideUnitCircle() * shakeStrength;
      transform().Translate({jitter.x, jitter.y, 0});
      shakeDurationCountdown -= time().fixedDeltaTime;
    }
  }
}

void CameraController::ShakeCamera() {
  if (anim) anim->SetTrigger("Shake");
}

void CameraController::ShakingCamera() {
  shakeDuration = 0.1f;
  shakeDurationCountdown = 0.1f;
  shakeStrength = 0.1f;
  isShake = true;
}

void CameraController::ShakingCamera(float _shakeDuration, float _shakeStrength) {
  shakeDurationCountdown = _shakeDuration;
  shakeStrength = _shakeStrength;
  isShake = true;
  shakeDuration = _shakeDuration;
}

}  // namespace orv
