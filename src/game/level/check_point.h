// A checkpoint: passing it records where the next attempt begins (the hero at `heroPoint`, the camera
// 5 units ahead of it), plays "checkpoint" and lights the checkpoint.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class Animator;
class CheckPointData;

class CheckPoint : public Component {
 public:
  Ref<GameObject> heroPoint;
  Ref<Animator> anim;
  Ref<CheckPointData> checkPointData;

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  // Called by the checkpoint's animation to keep it lit.
  void SetActive();
};

}  // namespace orv
