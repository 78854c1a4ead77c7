// HeroHook: everything the level (start control, camera, goal, pickups, hazards, the level manager) and
// the enemies ask of the hero, who sits above them. HeroController implements it beside Component; a
// caller finds it on the body tagged "Hero" (HeroHookOf) and does nothing when the body has none.
// Nothing below the hero writes the hero's fields: a new need widens this hook.
#pragma once

#include <string>

#include "platform/scene/object.h"
#include "platform/scene/prefab.h"

namespace orv {

class GameObject;

class HeroHook {
 public:
  virtual ~HeroHook() = default;
  // "spike" breaks a raised shield or kills; "hole" always kills; a dead hero ignores every hit.
  virtual void TakeHit(const std::string& deadMethod) = 0;
  // The same hit from a known thing (the thorns, a foe, a pit): when it kills, the hero keeps `source`
  // as his killer, for the game-over overlay's replay of the death.
  virtual void TakeHitFrom(const std::string& deadMethod, GameObject* source) {
    (void)source;
    TakeHit(deadMethod);
  }
  // What killed the hero (null when nothing did, or it is gone) and its name as the player reads it
  // ("thorns", "robomb", "pit"; empty when nothing did).
  virtual GameObject* Killer() const { return nullptr; }
  virtual std::string KillerName() const { return {}; }
  // The run has started (the hero runs by himself).
  virtual bool IsRunning() const { return false; }
  // The pose a ghost of this run shows: on the ground, and swinging the sword.
  virtual bool IsOnGround() const { return true; }
  virtual bool IsSlashing() const { return false; }
  // "lightball", "blast" or "shadow"; any other word does nothing.
  virtual void PickPower(const std::string& power) = 0;
  // The hero is dead or stopped at the goal.
  virtual bool IsHeroDead() const = 0;

  // The player starts the run: the hero runs (and plays its walk).
  virtual void StartRun() = 0;
  // The on-screen buttons: a jump or an action at the hero's next frame, as the keys give.
  virtual void PressJump() = 0;
  virtual void PressAction() = 0;
  // The run ends without a death (the goal, a fall out of the level): from now on the hero counts as
  // dead for every hit and stops moving.
  virtual void EndRun() = 0;
  // The particles of running, jumping and landing; an empty template keeps the hero's own.
  virtual void SetStepParticles(const Asset<Prefab>& move, const Asset<Prefab>& jump, const Asset<Prefab>& land) = 0;
};

class Collider2D;
class Engine;
class GameObject;

// The hook on a body tagged "Hero" (or on its parents), else null: other parts of the hero and every
// other body are passed over.
HeroHook* HeroHookOf(GameObject& body);
// The same for a held reference: null once the body is gone.
HeroHook* HeroHookOf(const Ref<GameObject>& body);
// The first active object tagged "Hero" when it carries the hook, else null.
GameObject* TaggedHeroBody(Engine& engine);
// Sends `deadMethod` to the hero behind `other`, from `source` (the hazard); nothing for any other body.
void HitHero(Collider2D& other, const char* deadMethod, GameObject* source = nullptr);
// The name a player reads for what killed the hero, from the object's name: "Spikes" is "thorns",
// "PitHole" "pit", "Robomb" "robomb", a boss's attack its own words; any other object its name in
// lower case without "(Clone)".
std::string KillerNameOf(const GameObject& killer);

}  // namespace orv
