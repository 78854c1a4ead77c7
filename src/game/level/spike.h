// Spike and PitHole: the level's two hazards, trigger areas that send the hero's body a hit. The
// hero decides what a hit does: a spike breaks a raised shield, a pit kills through it. Both stay.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class Spike : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
};

// A trigger area filling the gap below the ground in a pit.
class PitHole : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
};

// Sends `deadMethod` to the HeroController behind a body tagged "Hero"; nothing for any other body.
void HitHero(Collider2D& other, const char* deadMethod);

}  // namespace orv
