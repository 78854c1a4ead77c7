// An engine with the animation module registered, a probe component whose operations record their
// calls, and a helper that puts an animated "Hero" (with a child "Body") into the scene.
#pragma once

#include <string>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "support/engine_fixture.h"

namespace orv::test {

struct Probe : Component {
  std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit"); }
  void Say(const std::string& s) { calls.push_back("Say:" + s); }
  void Count(int n) { calls.push_back("Count:" + std::to_string(n)); }
  int CountOf(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};
// A second kind with an operation of the same name, to show events reach every component.
struct Tally : Component {
  int total = 0;
  void Count(int n) { total += n; }
};
struct Hitbox : Component {};
// Registered, but never put on the hero.
struct Elsewhere : Component {
  void Explode() {}
};

class AnimationTest : public EngineTest {
 protected:
  AnimationTest() {
    auto& r = engine_->registry();
    r.Register<Probe>("Probe").Operation("Hit", &Probe::Hit).Operation("Say", &Probe::Say).Operation("Count", &Probe::Count);
    r.Register<Tally>("Tally").Operation("Count", &Tally::Count);
    r.Register<Hitbox>("Hitbox");
    r.Register<Elsewhere>("Elsewhere").Operation("Explode", &Elsewhere::Explode);
    RegisterAnimation(*engine_);
  }

  // Writes the controller under Resources/Anim/, loads it and puts it on a new "Hero".
  Animator& MakeHero(const std::string& controllerJson) {
    const std::string path = "Anim/Test" + std::to_string(next_++);
    WriteAsset("Resources/" + path + ".controller.json", controllerJson);
    hero_ = &engine_->CreateObject("Hero");
    body_ = &engine_->CreateObject("Body", &hero_->transform());
    probe_ = &hero_->AddComponent<Probe>();
    hitbox_ = &hero_->AddComponent<Hitbox>();
    auto& animator = hero_->AddComponent<Animator>();
    auto loaded = engine_->assets().LoadAsset<AnimatorController>(path);
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    if (loaded.ok()) animator.controller = loaded.value();
    return animator;
  }

  // A controller of one state playing the given inline clip.
  static std::string OneState(const std::string& clipJson) {
    return R"({"states": [{"name": "only", "clip": )" + clipJson + "}]}";
  }

  void RunFrames(int n, double realSeconds) {
    for (int i = 0; i < n; ++i) engine_->RunFrame(realSeconds);
  }
  int LogLinesWith(const std::string& text) const {
    int n = 0;
    for (const auto& l : engine_->log().Lines()) n += l.find(text) != std::string::npos;
    return n;
  }

  GameObject* hero_ = nullptr;
  GameObject* body_ = nullptr;
  Probe* probe_ = nullptr;
  Hitbox* hitbox_ = nullptr;
  int next_ = 0;
};

}  // namespace orv::test
