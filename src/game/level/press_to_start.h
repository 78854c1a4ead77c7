// Lets a keyboard or gamepad player start the run with the jump control as well as by tapping the
// start control. The start happens in the frame after the press, so that press is not also a jump.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class PressToStart : public Component {
 public:
  void Update() override;

 private:
  bool isArmed_ = false;
};

}  // namespace orv
