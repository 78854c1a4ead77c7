// The shipped levels against their replays: every world has a level scene with a replay, and each
// replay, played on the real assets, clears its level with every light essence picked up and defeats
// the level's boss, if it has one. A change to a course, its foes, its boss or the hero that a careful
// run no longer gets through fails here.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/boss_kinds.h"
#include "app/game_runner.h"
#include "app/level_status.h"
#include "app/replay.h"
#include "support/engine_fixture.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

fs::path Assets() { return fs::path(ORVALEN_SOURCE_DIR) / "assets"; }

bool HoldsLevelManager(const nlohmann::json& objects) {
  for (const auto& o : objects) {
    for (const auto& c : o.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "GamePlayManager") return true;
    if (o.contains("children") && HoldsLevelManager(o["children"])) return true;
  }
  return false;
}

// The scenes under assets/scenes that are levels (they hold a GamePlayManager).
std::vector<std::string> LevelScenes() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(Assets() / "scenes")) {
    if (e.path().extension() != ".json" || e.path().stem() == "build") continue;
    std::ifstream in(e.path());
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_discarded() && doc.contains("objects") && HoldsLevelManager(doc["objects"]))
      names.push_back(e.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Replays() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(Assets() / "replays"))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(LevelReplays, EveryWorldIsALevelWithAReplay) {
  const auto levels = LevelScenes();
  for (const char* world : {"forest", "raincity", "graveyard", "library", "factory", "prison"})
    EXPECT_NE(std::find(levels.begin(), levels.end(), world), levels.end()) << "no level scene " << world;
  for (const auto& level : levels)
    EXPECT_TRUE(fs::exists(Assets() / "replays" / (level + ".json"))) << level << " has no replay";
}

class LevelReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelReplay, ClearsTheLevelWithEveryEssence) {
  auto replay = LoadReplay(Assets() / "replays" / (GetParam() + ".json"));
  ASSERT_TRUE(replay.ok()) << replay.error();
  const Replay& r = replay.value();
  EXPECT_EQ(r.scene, GetParam());
  TempDir data;  // levels save as they run
  GameRunner runner(ToolRunOptions(Assets(), data.path(), r.seed));
  ASSERT_TRUE(runner.Load(r.scene).ok());
  const BossWatch bosses = BossWatch::Take(runner.engine());
  if (GetParam() == "raincity") {
    EXPECT_TRUE(bosses.hasBoss()) << "the City of Rain ends with the witch's fight";
  }
  runner.SetReplay(r);
  runner.RunFrames(r.frames);
  const LevelStatus status = ReadLevelStatus(runner.engine());
  ASSERT_TRUE(status.cleared.has_value());
  EXPECT_TRUE(*status.cleared);
  EXPECT_EQ(status.progress, 100);
  EXPECT_EQ(status.maxLightEssence, 10);
  EXPECT_EQ(status.lightEssence, status.maxLightEssence);
  EXPECT_EQ(bosses.Describe(), bosses.hasBoss() ? "boss defeated" : "-");
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelReplay, ::testing::ValuesIn(Replays()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace orv::test
