// The level camera: follows the hero horizontally at height 0, keeping the offset it started with,
// and shakes either through its animation or with a random jitter for a set time and strength.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace orv {

class Animator;

class CameraController : public Component {
 public:
  Ref<GameObject> hero;  // the body tagged "Hero", when it carries the hero
  Vec3 offSet{};
  Ref<Animator> anim;
  bool isShake = false;
  float shakeDuration = 0.1f;
  float shakeDurationCountdown = 0;
  float shakeStrength = 0;

  void Start() override;
  void FixedUpdate() override;
  void ShakeCamera();
  void ShakingCamera();
  void ShakingCamera(float _shakeDuration, float _shakeStrength);
};

}  // namespace orv
