/*
 * Follows the hero in FixedUpdate and jolts the picture in Update, two separate effects: the first
 * moves the transform, the second only the camera's draw offset. Start has to find the hero and
 * measure the offset before following can begin; KickView arms the countdown that Update runs
 * down.
 */
#include "game/level/camera_controller.h"

#include "game/level/hero_hook.h"
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/scene/camera.h"
#include "platform/scene/engine.h"

namespace orv {

void CameraController::Start() {
  hero.Reset(TaggedHeroBody(engine()));
  if (hero) offSet = {transform().position().x - hero->transform().position().x, 0, 0};
  anim.Reset(GetComponent<Animator>());
  camera_.Reset(GetComponent<Camera>());
}

void CameraController::Update() {
  if (kickCountdown <= 0) return;
  Camera* camera = camera_.get();
  kickCountdown -= time().unscaledDeltaTime;
  if (!camera) return;
  if (kickCountdown <= 0) {
    kickCountdown = 0;
    camera->drawOffset = {};
    return;
  }
  // A direction that whirls and a reach that wavers at an unrelated rate, fading linearly: a jolt that
  // reads as random without drawing on the game's random generator, never beyond `kickStrength`.
  const float t = kickDuration - kickCountdown;
  // The sine factor stays between 0.4 and 1: halfway through a kick of strength 0.1 the reach is
  // 0.02 to 0.05.
  const float reach = kickStrength * (kickCountdown / kickDuration) * (0.7f + 0.3f * std::sin(t * 109.0f));
  camera->drawOffset = Vec2{std::cos(t * 151.0f), std::sin(t * 151.0f)} * reach;
}

void CameraController::KickView(float duration, float strength) {
  if (duration <= 0) return;
  kickDuration = duration;
  kickCountdown = duration;
  kickStrength = strength;
}

void CameraController::FixedUpdate() {
  if (GameObject* h = hero.get()) {
    // A dead hero stops the jitter below as well as the following.
    if (HeroHook* hook = HeroHookOf(*h); hook && hook->IsHeroDead()) return;
    // Set outright each step, so the jitter added below does not build up while there is a hero. A
    // camera that started at x 0 with the hero at -5 has offset 5 and stands at 25 when he reaches
    // 20.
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
