// Shared by the app tests: a small component with fields, state and operations to drive scenarios,
// and a runner over a temporary assets folder holding a few fixture scenes.
#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_runner.h"
#include "app/scenario.h"
#include "app/scenario_runner.h"
#include "platform/scene/engine.h"
#include "support/engine_fixture.h"

namespace orv::test {

struct Probe : Component {
  int speed = 0;
  float ratio = 0.5f;
  std::string label = "none";
  Vec2 offset{};
  std::vector<int> list;
  Ref<GameObject> target;
  int hits = 0;         // state
  int jumpFrame = 0;    // state: the frame in which Jump last went down
  int actionFrame = 0;  // state

  void Update() override {
    if (input().GetDown(Control::Jump)) jumpFrame = time().frameCount;
    if (input().GetDown(Control::Action)) actionFrame = time().frameCount;
  }
  void Hit() { ++hits; }
  void AddHits(int n) { hits += n; }
  void SetLabel(std::string text) { label = std::move(text); }
  void Click() { label = "clicked"; }
  void Fail() { throw std::runtime_error("out of range"); }
};
// A subclass, so type: and component lookups by a base name can be checked.
struct LoudProbe : Probe {};

inline void RegisterProbe(TypeRegistry& r) {
  r.Register<Probe>("Probe")
      .Field("speed", &Probe::speed)
      .Field("ratio", &Probe::ratio)
      .Field("label", &Probe::label)
      .Field("offset", &Probe::offset)
      .Field("list", &Probe::list)
      .Field("target", &Probe::target)
      .State("hits", &Probe::hits)
      .State("jumpFrame", &Probe::jumpFrame)
      .State("actionFrame", &Probe::actionFrame)
      .Operation("Hit", &Probe::Hit)
      .Operation("AddHits", &Probe::AddHits)
      .Operation("SetLabel", &Probe::SetLabel)
      .Operation("Click", &Probe::Click)
      .Operation("Fail", &Probe::Fail);
  r.Register<LoudProbe>("LoudProbe").Base<Probe>();
}

// Scenes: "Lab" has a Probe on "Alpha" (tag Player), a LoudProbe on "Beta", an inactive "Ghost"
// with a Probe, and "Child" under "Alpha".
inline const char* kLabScene = R"({"objects": [
  {"id": "a", "name": "Alpha", "tag": "Player", "layer": 3, "transform": {"position": [1, 2, 0]},
   "components": [{"type": "Probe", "speed": 4, "label": "first", "list": [1, 2, 3], "target": {"ref": "b"}}],
   "children": [{"id": "c", "name": "Child", "transform": {"position": [1, 0, 0]}}]},
  {"id": "g", "name": "Ghost", "active": false, "components": [{"type": "Probe", "speed": 9}]},
  {"id": "b", "name": "Beta", "tag": "Enemy", "components": [{"type": "LoudProbe", "speed": 7}]}
]})";

class AppTest : public ::testing::Test {
 protected:
  AppTest() {
    assets_.Write("scenes/build.json", R"({"scenes": ["Lab"]})");
    assets_.Write("scenes/Lab.json", kLabScene);
    assets_.Write("scenes/Empty.json", R"({"objects": []})");
  }
  // A runner over the fixture assets with the Probe registered and "Lab" loaded.
  std::unique_ptr<GameRunner> MakeRunner(bool load = true) {
    RunnerOptions o;
    o.assetsRoot = assets_.path();
    o.dataDir = data_.path();
    o.echoLog = false;
    auto r = std::make_unique<GameRunner>(o);
    RegisterProbe(r->engine().registry());
    if (load) {
      auto s = r->Load("Lab");
      EXPECT_TRUE(s.ok()) << s.error();
    }
    return r;
  }
  // Parses and runs scenario text on `runner`; the output lands in out_ and err_.
  ScenarioReport Run(GameRunner& runner, const std::string& text) {
    ParsedScenario p = ParseScenario(text);
    EXPECT_TRUE(p.errors.empty()) << (p.errors.empty() ? "" : p.errors.front());
    ScenarioRunner s(runner, "t.scn", out_, err_);
    return s.Run(p.commands);
  }

  TempDir assets_;
  TempDir data_;
  std::ostringstream out_, err_;
};

}  // namespace orv::test
