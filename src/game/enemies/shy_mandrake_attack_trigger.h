// ShyMandrakeAttackTrigger: a trigger area along the shy mandrake's chase that acts on the mandrake
// running through it. Lives on its own area object in the level scene.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace orv {

// A trigger area along the chase that acts on the mandrake running through it, on every pass:
// "a", "b", "c" drop that kind of seed, "hide" starts a hide run; any other word does nothing.
class ShyMandrakeAttackTrigger : public Component {
 public:
  std::string triggerType;

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace orv
