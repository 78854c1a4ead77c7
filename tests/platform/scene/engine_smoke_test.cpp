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
