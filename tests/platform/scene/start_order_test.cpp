// Start must still reach every component that becomes ready by any path, now that RunStarts skips
// its walk when nothing became ready since the last one.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace orv {
namespace {

struct Starter : Component {
  int starts = 0;
  int startFrame = 0;
  void Start() override {
    ++starts;
    startFrame = time().frameCount;
  }
};

// Adds a Starter to a new object from its own Update, once.
struct Spawner : Component {
  Starter* made = nullptr;
  void Update() override {
    if (!made) made = &engine().CreateObject("Spawned").AddComponent<Starter>();
  }
};

class StartPaths : public test::EngineTest {};

TEST_F(StartPaths, EveryWayOfBecomingReadyLeadsToOneStart) {
  Frames(3);  // nothing is pending now
  GameObject& hidden = engine_->CreateObject("Hidden");
  hidden.SetActive(false);
  auto& onHidden = hidden.AddComponent<Starter>();
  GameObject& plain = engine_->CreateObject("Plain");
  auto& disabled = plain.AddComponent<Starter>();
  disabled.SetEnabled(false);
  GameObject& parent = engine_->CreateObject("Parent");
  parent.SetActive(false);
  GameObject& child = engine_->CreateObject("Child", &parent.transform());
  auto& onChild = child.AddComponent<Starter>();
  auto& spawner = plain.AddComponent<Spawner>();

  Frames(5);
  EXPECT_EQ(onHidden.starts, 0);
  EXPECT_EQ(disabled.starts, 0);
  EXPECT_EQ(onChild.starts, 0);
  ASSERT_NE(spawner.made, nullptr);
  EXPECT_EQ(spawner.made->starts, 1);  // made in frame 4's Update, started in frame 5

  hidden.SetActive(true);
  Frames(1);
  EXPECT_EQ(onHidden.starts, 1);
  disabled.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(disabled.starts, 1);
  parent.SetActive(true);  // activating a parent readies its children
  Frames(1);
  EXPECT_EQ(onChild.starts, 1);
  EXPECT_EQ(onChild.startFrame, 11);

  Frames(10);
  for (Starter* s : {&onHidden, &disabled, &onChild, spawner.made}) EXPECT_EQ(s->starts, 1);
}

}  // namespace
}  // namespace orv
