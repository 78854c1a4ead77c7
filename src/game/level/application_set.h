// Fixes the frame rate the window aims for (60), from the level scene.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class ApplicationSet : public Component {
 public:
  void Awake() override;
};

}  // namespace orv
