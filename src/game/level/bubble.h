// Bubble: a floating bubble that pops (removes itself) when an enemy touches it; the hero passes
// through it.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class Bubble : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace orv
