// The level catalogue: the unlock rule, the current level and the next level's load.
#include "game/data/level_list.h"

#include <gtest/gtest.h>

#include "data_fixture.h"
#include "platform/scene/scene_manager.h"

namespace orv::test {
namespace {

// Runs LevelList against a catalogue set in code and against one read from JSON. The first fixture
// fills three entries by hand, so the unlock rule, the id lookup and the scene load are tested
// without settings/levels.json. The second fixture writes that file, or reads the shipped one,
// through ReadLevelCatalogue and then lets a list load it when it starts. In both, position is
// what links the levels: the entry at index + 1 is the next level, and its requireLightEssence is
// held against the essences in the player's record.
class LevelListTest : public DataTest {
 protected:
  LevelListTest() {
    list_ = &engine_->CreateObject("LevelList").AddComponent<LevelList>();
    // Scene names differ from ids by their capitals, so a test can tell which of the two a method
    // used. The requirements 0, 10 and 25 belong to these tests and are not those of the shipped
    // file.
    list_->levels = {{"forest", "Forest", 0, "Forest"}, {"raincity", "RainCity", 10, "Rain"},
                     {"graveyard", "Graveyard", 25, "Graves"}};
  }
  // Points at the component on the engine's object; the fixture does not delete it.
  LevelList* list_;
};

// The rule adds up lightEssence over all worlds in the record and compares the sum with the
// requirement of entry id + 1. For id 1 that entry is graveyard with 25: 10 + 14 = 24 stays shut,
// 10 + 15 = 25 opens.
TEST_F(LevelListTest, CheckLimitLevel) {
  PlayerData& record = StartRecord();
  EXPECT_EQ(LevelList::Instance.get(), list_);
  const struct {
    std::vector<WorldData> worlds;
    // Index of the level before the one asked about. At INT_MAX, id + 1 would overflow, so the
    // range has to be checked before adding. At -1, id + 1 would be the valid index 0, so negative
    // ids need a refusal of their own.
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
    // Replaces the whole list, so no essences carry over from the row before.
    record.worldsData = c.worlds;
    EXPECT_EQ(list_->CheckLimitLevel(c.id), c.open);
  }
}

// With no entries, a bound written as size() - 1 would wrap round to a huge unsigned number and
// let an index through. Both ids must be turned down before any entry is read.
TEST_F(LevelListTest, CheckLimitLevelWithAnEmptyCatalogue) {
  list_->levels.clear();
  EXPECT_FALSE(list_->CheckLimitLevel(0));
  EXPECT_FALSE(list_->CheckLimitLevel(-1));
}

TEST_F(LevelListTest, FetchCurrentLevelById) {
  // A second "forest" at index 3: the search has to stop at the first match, index 0.
  list_->levels.push_back({"forest", "ForestAgain", 0, "Forest"});
  EXPECT_EQ(list_->FetchCurrentLevelById("forest"), 0);
  EXPECT_EQ(list_->FetchCurrentLevelById("graveyard"), 2);
  // An unknown id gives 0, the same answer as for the first level, so a caller cannot tell the two
  // apart from the result.
  EXPECT_EQ(list_->FetchCurrentLevelById("prison"), 0);
  // "Graveyard" is the scene name of entry 2. Getting 0 shows that the lookup compares levelId,
  // with case, and not the scene name.
  EXPECT_EQ(list_->FetchCurrentLevelById("Graveyard"), 0);
  EXPECT_EQ(list_->FetchCurrentLevelById(""), 0);
}

// The entry after index 0 asks for 10 essences and this test grants none, yet the scene loads. The
// unlock rule is not part of the load, so a caller that wants it must ask CheckLimitLevel first.
TEST_F(LevelListTest, LoadNextLevelLoadsTheSceneAfterTheIndex) {
  AddScene("RainCity", R"({"objects":[{"name":"RainMarker"}]})");
  list_->LoadNextLevel(2);  // nothing after the last
  list_->LoadNextLevel(INT_MAX);
  // Gives a wrongly requested load time to show up before the check that nothing was loaded.
  Frames(2);
  EXPECT_FALSE(engine_->sceneManager().IsLoaded("RainCity"));
  list_->LoadNextLevel(0);
  Frames(2);
  EXPECT_TRUE(engine_->sceneManager().IsLoaded("RainCity"));
  // The marker shows that the scene's objects were created, beyond the scene being reported as
  // loaded.
  EXPECT_NE(engine_->Find("RainMarker"), nullptr);
}

// The catalogue file the game and the scene generators share.
class LevelCatalogueFile : public DataTest {};

TEST_F(LevelCatalogueFile, ShippedFileListsTheSixWorldsInPlayOrder) {
  // Reads the assets in the source tree, not the fixture's temporary ones, so an edit to the
  // shipped catalogue has to be matched here.
  AssetCache shipped(std::filesystem::path(ORVALEN_SOURCE_DIR) / "assets");
  auto read = ReadLevelCatalogue(shipped);
  ASSERT_TRUE(read.ok()) << read.error();
  // Each world asks for 7 essences more than the one before, up to 35 for the sixth. The order
  // counts as much as the numbers, because the next level is found by position.
  const std::vector<std::pair<std::string, int>> expected = {{"forest", 0},   {"raincity", 7}, {"graveyard", 14},
                                                             {"library", 21}, {"factory", 28}, {"prison", 35}};
  // Stops the test on a different length, since the loop below indexes the catalogue by the
  // expected size.
  ASSERT_EQ(read.value().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const LevelData& level = read.value()[i];
    EXPECT_EQ(level.levelId, expected[i].first);
    EXPECT_EQ(level.levelSceneName, expected[i].first);
    EXPECT_EQ(level.requireLightEssence, expected[i].second);
    EXPECT_FALSE(level.title.empty()) << level.levelId;
  }
}

TEST_F(LevelCatalogueFile, BrokenFilesNameTheFileAndThePlace) {
  // Each row pairs a file's text with a fragment the error must contain. The "reward" row expects
  // the complaint at [1], so an entry holding nothing but levelId is not what stops the read. For
  // the cut-off text, the file name is enough.
  const std::pair<const char*, const char*> rows[] = {
      {R"([])", "settings/levels.json: expected an object"},
      {R"({})", "settings/levels.json: levels: expected at least one level"},
      {R"({"levels": {}})", "settings/levels.json: levels: expected a list"},
      {R"({"levels": [{"levelId": "forest", "requireLightEssence": "seven"}]})",
       "settings/levels.json: levels: [0]: requireLightEssence:"},
      {R"({"levels": [{"levelId": "forest"}, {"levelId": "raincity", "reward": 3}]})",
       "settings/levels.json: levels: [1]: reward: unknown field"},
      {R"({"levels": [)", "settings/levels.json"},
  };
  for (const auto& [text, message] : rows) {
    WriteAsset("settings/levels.json", text);
    // A new cache for each row, so no result can rest on something held from the previous text.
    AssetCache assets(assets_.path());
    auto read = ReadLevelCatalogue(assets);
    ASSERT_FALSE(read.ok()) << text;
    EXPECT_NE(read.error().find(message), std::string::npos) << read.error();
  }
  // A missing file must come back as an error too, not as an empty catalogue.
  std::filesystem::remove(assets_.path() / "settings/levels.json");
  AssetCache assets(assets_.path());
  EXPECT_FALSE(ReadLevelCatalogue(assets).ok());
}

// A level scene's list names no levels: it reads the file when it starts; a broken file is logged and
// leaves the list empty (no next level).
TEST_F(LevelCatalogueFile, ListWithoutLevelsReadsTheFileWhenItStarts) {
  // Written before the component exists, because the list reads the file during its first frame.
  // The second entry has no title and is still accepted.
  WriteAsset("settings/levels.json",
             R"({"levels": [{"levelId": "forest", "levelSceneName": "forest", "requireLightEssence": 0, "title": "F"},
                            {"levelId": "raincity", "levelSceneName": "raincity", "requireLightEssence": 7}]})");
  auto& list = engine_->CreateObject("LevelList").AddComponent<LevelList>();
  Frames(1);
  ASSERT_EQ(list.levels.size(), 2u);
  EXPECT_EQ(list.levels[1].levelSceneName, "raincity");
  EXPECT_EQ(list.levels[1].requireLightEssence, 7);
  EXPECT_EQ(LevelList::Instance.get(), &list);
}

TEST_F(LevelCatalogueFile, ListWithABrokenFileIsEmptyAndLogged) {
  WriteAsset("settings/levels.json", R"({"levels": "none"})");
  auto& broken = engine_->CreateObject("Broken").AddComponent<LevelList>();
  Frames(1);
  EXPECT_TRUE(broken.levels.empty());
  // The empty list still answers; a failed read must not make later questions about levels fail.
  EXPECT_FALSE(broken.CheckLimitLevel(0));
  EXPECT_TRUE(log().Contains("settings/levels.json: levels: expected a list"));
}

}  // namespace
}  // namespace orv::test
