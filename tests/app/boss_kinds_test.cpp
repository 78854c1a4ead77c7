// What autoplay says of a level's boss: "-" without one, alive while any boss body lives (waiting
// inactive included), defeated once every body is dead or gone.
#include <gtest/gtest.h>

#include "app/boss_kinds.h"
#include "app_fixture.h"
#include "game/enemies/robomb.h"

namespace orv::test {
namespace {

class BossWatchTest : public AppTest {
 protected:
  BossWatchTest() {
    // Robombs stand in for a boss kind here; the plain Enemy is not one.
    assets_.Write("scenes/Fight.json", R"({"objects": [
      {"name": "Foe", "components": [{"type": "Enemy"}]},
      {"name": "BossA", "active": false, "components": [{"type": "Robomb"}]},
      {"name": "BossB", "components": [{"type": "Robomb"}]}]})");
  }
  const std::vector<BossKind> kinds_ = {{"Robomb", {}}};
};

TEST_F(BossWatchTest, ALevelWithoutABossSaysSo) {
  auto runner = MakeRunner();
  EXPECT_EQ(BossWatch::Take(runner->engine(), kinds_).Describe(), "-");
  ASSERT_TRUE(runner->Load("Fight").ok());
  EXPECT_EQ(BossWatch::Take(runner->engine(), {}).Describe(), "-") << "no kinds registered, no boss";
  EXPECT_EQ(BossWatch::Take(runner->engine(), {{"NoSuchType", {}}}).Describe(), "-");
}

TEST_F(BossWatchTest, DefeatedOnceEveryBossIsDeadOrGone) {
  auto runner = MakeRunner();
  ASSERT_TRUE(runner->Load("Fight").ok());
  Engine& engine = runner->engine();
  const BossWatch watch = BossWatch::Take(engine, kinds_);
  ASSERT_TRUE(watch.hasBoss());
  EXPECT_EQ(watch.Describe(), "boss alive") << "a boss waiting inactive counts";
  engine.Find("BossB")->GetComponent<Robomb>()->SlowDead();
  EXPECT_EQ(watch.Describe(), "boss alive") << "the inactive one still lives";
  engine.Destroy(engine.Find("Foe"));
  runner->RunFrame();
  EXPECT_EQ(watch.Describe(), "boss alive") << "a common foe is no boss";
  GameObject* waiting = nullptr;
  engine.ForEachObject(*engine.activeScene(), [&](GameObject& o) {
    if (o.name() == "BossA") waiting = &o;
  });
  ASSERT_NE(waiting, nullptr);
  engine.Destroy(waiting);
  runner->RunFrame();
  EXPECT_TRUE(watch.defeated());
  EXPECT_EQ(watch.Describe(), "boss defeated");
}

}  // namespace
}  // namespace orv::test
