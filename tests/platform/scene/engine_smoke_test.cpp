#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace orv {
namespace {

struct Counter : Component {
  int speed = 0;
  int awake = 0, start = 0, update = 0, fixed = 0;
  void Awake() override { ++awake; }
  void Start() override { ++start; }
  void Update() override { ++update; }
  void FixedUpdate() override { ++fixed; }
};

class EngineSmoke : public test::EngineTest {
 protected:
  EngineSmoke() { engine_->registry().Register<Counter>("Counter").Field("speed", &Counter::speed); }
};

TEST_F(EngineSmoke, SceneLoadsAtEndOfFrameAndRunsHooksInOrder) {
  AddScene("a", R"({"objects": [{"id": 1, "name": "Hero", "components": [{"type": "Counter", "speed": 10}]}]})");
  engine_->sceneManager().LoadScene("a");
  EXPECT_EQ(engine_->Find("Hero"), nullptr);  // not during the frame of the request
  Frames(1);
  GameObject* hero = engine_->Find("Hero");
  ASSERT_NE(hero, nullptr);
  auto* c = hero->GetComponent<Counter>();
  EXPECT_EQ(c->speed, 10);
  EXPECT_EQ(c->awake, 1);
  EXPECT_EQ(c->start, 0);
  Frames(60);  // one real second at time scale 1: 50 fixed steps
  EXPECT_EQ(c->start, 1);
  EXPECT_EQ(c->update, 60);
  EXPECT_EQ(c->fixed, 50);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

struct OnlyFixed : Component {
  int fixed = 0;
  void FixedUpdate() override { ++fixed; }
};
struct OnlyUpdate : Component {
  int update = 0;
  void Update() override { ++update; }
};

// The frame drops components from the FixedUpdate and Update passes once it sees they have none of
// their own; the ones that do keep every call, also after others are destroyed around them.
TEST(EngineFrame, ComponentsWithOnlyOneHookKeepGettingIt) {
  test::TempDir dir;
  EngineOptions o;
  o.assetsRoot = dir.path();
  o.echoLog = false;
  Engine engine(o);
  auto& a = engine.CreateObject("A").AddComponent<OnlyFixed>();
  engine.CreateObject("Gone").AddComponent<OnlyUpdate>();
  auto& b = engine.CreateObject("B").AddComponent<OnlyUpdate>();
  for (int i = 0; i < 30; ++i) engine.RunFrame(test::kFrame);
  engine.Destroy(engine.Find("Gone"));
  for (int i = 0; i < 30; ++i) engine.RunFrame(test::kFrame);
  EXPECT_EQ(a.fixed, 50);
  EXPECT_EQ(b.update, 60);
}

}  // namespace
}  // namespace orv
