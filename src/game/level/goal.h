// The goal: the hero entering it stops, plays its end animation, and a quarter of a game second later
// the level-clear overlay opens.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class Goal : public Component {
 public:
  // The hero has reached this goal in this run (for tools and tests; the overlay follows).
  bool isReached = false;
  void OnTriggerEnter2D(Collider2D& other) override;
  void Cleared();

 private:
  Sequence ClearingGame();
};

}  // namespace orv
