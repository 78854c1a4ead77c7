// The level camera: follows the hero horizontally at height 0, keeping the offset it started with,
// and shakes either through its animation or with a random jitter for a set time and strength.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace orv {

class Animator;
class Camera;

class CameraController : public Component {
 public:
  Ref<GameObject> hero;  // the body tagged "Hero", when it carries the hero
  Vec3 offSet{};
  Ref<Animator> anim;
  bool isShake = false;
  float shakeDuration = 0.1f;
  float shakeDurationCountdown = 0;
  float shakeStrength = 0;
  // A shake of the picture alone (a boss struck): the camera's draw offset moves, its transform does
  // not, so nothing the level reads from the camera changes. It runs on real time, so it ends under
  // the pause overlay too, and draws on no random generator.
  float kickDuration = 0;
  float kickCountdown = 0;
  float kickStrength = 0;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void ShakeCamera();
  void ShakingCamera();
  void ShakingCamera(float _shakeDuration, float _shakeStrength);
  // Starts (or restarts) the picture's shake: `strength` world units at first, fading out over
  // `duration` real seconds.
  void KickView(float duration, float strength);

 private:
  Ref<Camera> camera_;
};

}  // namespace orv
