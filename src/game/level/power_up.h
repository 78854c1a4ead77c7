// PowerUp: a pickup in the level that gives the hero's body a power ("lightball", "blast") or the
// shadow form ("shadow"). Used up on every pick, even when the hero already holds that power.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace orv {

class PowerUp : public Component {
 public:
  std::string powerUp;

  // "powerup_pickup", the hero's PickPower with `powerUp`, then the pickup goes.
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void DestroyPowerup();
};

}  // namespace orv
