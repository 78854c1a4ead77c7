// In level scenes: shows the on-screen button group of the stored control layout when the level starts.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace orv {

class ControlSetting : public Component {
 public:
  Ref<GameObject> controlA;  // layout 0: jump on the left, action on the right
  Ref<GameObject> controlB;  // layout 1: action on the left, jump on the right

  void Start() override;
};

}  // namespace orv
