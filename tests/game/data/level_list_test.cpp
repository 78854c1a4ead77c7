// The level catalogue: the unlock rule, the current level and the next level's load.
#include "game/data/level_list.h"

#include <gtest/gtest.h>

#include "data_fixture.h"
#include "platform/scene/scene_manager.h"

namespace orv::test {
namespace {

class LevelListTest : public DataTest {
 protected:
  LevelListTest() {
    list_ = &engine_->CreateObject("LevelList").AddComponent<LevelList>();
    list_->levels = {{"forest", "Forest", 0}, {"raincity", "RainCity", 10}, {"graveyard", "Graveyard", 25}};
  }
  LevelList* list_;
};

TEST_F(LevelListTest, CheckLimitLevel) {
  PlayerData& record = StartRecord();
  EXPECT_EQ(LevelList::Instance.get(), list_);
  const struct {
    std::vector<WorldData> worlds;
    int id;
    bool open;
  } cases[] = {
      {{}, 0, false},                                          // total 0, next needs 10
      {{{"forest", 100, 9}}, 0, false},                        // one short
      {{{"forest", 100, 10}}, 0, true},                        // equal to the requirement opens
      {{{"forest", 100, 10}, {"raincity", 100, 14}}, 1, false},
      {{{"forest", 100, 10}, {"raincity", 100, 15}}, 1, true},
      {{{"forest", 100, 99}}, 2, false},                       // last entry: no next level
      {{{"forest", 100, 99}}, 3, false},                       // beyond the catalogue
      {{{"forest", 100, 99}}, -1, false},                      // the first entry's requirement is never asked
      {{{"forest", 100, 99}}, INT_MAX, false},
      {{{"forest", 100, 99}}, INT_MIN, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    record.worldsData = c.worlds;
    EXPECT_EQ(list_->CheckLimitLevel(c.id), c.open);
  }
}

TEST_F(LevelListTest, CheckLimitLevelWithAnEmptyCatalogue) {
  list_->levels.clear();
  EXPECT_FALSE(list_->CheckLimitLevel(0));
  EXPECT_FALSE(list_->CheckLimitLevel(-1));
}

TEST_F(LevelListTest, FetchCurrentLevelById) {
  list_->levels.push_back({"forest", "ForestAgain", 0});
  EXPECT_EQ(list_->FetchCurrentLevelById("forest"), 0);
  EXPECT_EQ(list_->FetchCurrentLevelById("graveyard"), 2);
  EXPECT_EQ(list_->FetchCurrentLevelById("prison"), 0);
  EXPECT_EQ(list_->FetchCurrentLevelById("Graveyard"), 0);
  EXPECT_EQ(list_->FetchCurrentLevelById(""), 0);
}

TEST_F(LevelListTest, LoadNextLevelLoadsTheSceneAfterTheIndex) {
  AddScene("RainCity", R"({"objects":[{"name":"RainMarker"}]})");
  list_->LoadNextLevel(2);  // nothing after the last
  list_->LoadNextLevel(INT_MAX);
  Frames(2);
  EXPECT_FALSE(engine_->sceneManager().IsLoaded("RainCity"));
  list_->LoadNextLevel(0);
  Frames(2);
  EXPECT_TRUE(engine_->sceneManager().IsLoaded("RainCity"));
  EXPECT_NE(engine_->Find("RainMarker"), nullptr);
}

}  // namespace
}  // namespace orv::test
