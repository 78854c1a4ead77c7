// A stand-in for the hero's body in tests of what pickups, hazards and enemies send it: a dynamic box
// tagged "Hero" on the hero's layer that records every hit and power, and can be marked dead.
#pragma once

#include <string>
#include <vector>

#include "game/level/hero_hook.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"

namespace orv::test {

class RecordingHero : public Component, public HeroHook {
 public:
  std::vector<std::string> hits;
  std::vector<std::string> powers;
  bool dead = false;
  void TakeHit(const std::string& deadMethod) override { hits.push_back(deadMethod); }
  void PickPower(const std::string& power) override { powers.push_back(power); }
  bool IsHeroDead() const override { return dead; }
  void StartRun() override {}
  void PressJump() override {}
  void PressAction() override {}
  void EndRun() override { dead = true; }
  void SetStepParticles(const Asset<Prefab>&, const Asset<Prefab>&, const Asset<Prefab>&) override {}
};

// A 0.6 x 1.5 body at `at` with no gravity, moving at `velocity`, tagged `tag` (the hero's "Hero").
inline RecordingHero& MakeHeroDouble(Engine& engine, Vec3 at, Vec2 velocity, const std::string& tag = "Hero",
                                     int layer = 8) {
  GameObject& o = engine.CreateObject("HeroDouble");
  o.SetTag(tag);
  o.SetLayer(layer);
  o.transform().SetPosition(at);
  auto& body = o.AddComponent<Rigidbody2D>();
  body.gravityScale = 0;
  body.freezeRotation = true;
  body.SetVelocity(velocity);
  o.AddComponent<BoxCollider2D>().size = {0.6f, 1.5f};
  return o.AddComponent<RecordingHero>();
}

}  // namespace orv::test
