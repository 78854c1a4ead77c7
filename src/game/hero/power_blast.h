// PowerBlast: the ring the hero releases around itself. For its 2 seconds it kills every common enemy it
// touches, takes one hit off every boss body and breaks every "Obstracle". Attached to the hero.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class PowerBlast : public Component {
 public:
  static constexpr float kLifeTime = 2.0f;
  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace orv
