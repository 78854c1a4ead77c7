// PitHole: a trigger area deep in a gap of the level's ground. The hero's body falling into it is sent
// the hit "hole", which kills even through a raised shield. It stays.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class PitHole : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace orv
