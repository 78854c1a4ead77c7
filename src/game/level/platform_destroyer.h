// On each generated platform: it removes itself once it is left of "PlatformDestructionPoint".
#pragma once

#include "platform/scene/component.h"

namespace orv {

class PlatformDestroyer : public Component {
 public:
  Ref<GameObject> destructionPoint;
  void Start() override;
  void Update() override;
};

}  // namespace orv
