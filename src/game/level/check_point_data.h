// The record of the last checkpoint reached: where the next attempt at the level starts. The first
// copy survives reloads of the level (so a continue starts at the checkpoint); later copies remove
// themselves when they start.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace orv {

class CheckPointData : public Component {
 public:
  static inline Ref<CheckPointData> checkPointInstance;
  bool isCheckPointed = false;
  Vec3 lastCheckPointCameraPos{0, 0, -10};
  Vec3 lastCheckPointHeroPos{0, 0, 0};

  void Start() override;
  // Back to the start of the level: camera (0, 0, -10), hero at "HeroSpawnPoint".
  void SetDefaultCheckPoint();
};

}  // namespace orv
