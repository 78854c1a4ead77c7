// Spike: a hazard placed in the level, a trigger area that sends the hero's body the hit "spike" on
// every entry. The hero decides what the hit does (a raised shield breaks, else the hero dies); the
// spike stays.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class Spike : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace orv
