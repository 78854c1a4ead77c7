// HeroHook: what the level's pickups and hazards, and the enemies, ask of the hero's body (the hero sits
// above the level).
// HeroController implements it beside Component; a pickup or hazard finds it on the body tagged "Hero"
// and does nothing when the body has none.
#pragma once

#include <string>

namespace orv {

class HeroHook {
 public:
  virtual ~HeroHook() = default;
  // "spike" breaks a raised shield or kills; "hole" always kills; a dead hero ignores every hit.
  virtual void TakeHit(const std::string& deadMethod) = 0;
  // "lightball", "blast" or "shadow"; any other word does nothing.
  virtual void PickPower(const std::string& power) = 0;
  // The hero is dead or stopped at the goal.
  virtual bool IsHeroDead() const = 0;
};

// The hook behind a collider's object when that object is tagged "Hero", else null.
class GameObject;
HeroHook* HeroHookOf(GameObject& body);

}  // namespace orv
