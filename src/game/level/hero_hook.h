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

class Collider2D;
class GameObject;

// The hook on a body tagged "Hero" (or on its parents), else null: other parts of the hero and every
// other body are passed over.
HeroHook* HeroHookOf(GameObject& body);
// Sends `deadMethod` to the hero behind `other`; nothing for any other body.
void HitHero(Collider2D& other, const char* deadMethod);

}  // namespace orv
