// The trigger area under the hero's feet: touching a body on the ground layer grounds the hero and
// gives both jumps back; leaving any ground body clears the flag.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class HeroController;

class GroundDetector : public Component {
 public:
  static constexpr const char* kGroundLayer = "Ground";  // named in assets/settings/physics.json
  Ref<HeroController> heroController;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
};

}  // namespace orv
