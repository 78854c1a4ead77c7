// Merging a loaded snapshot into the running record, and recording a run.
#include <gtest/gtest.h>

#include "data_fixture.h"
#include "game/data/player_database.h"

namespace orv::test {
namespace {

// Checks that loaded snapshots and finished runs can raise the player's record but not lower it.
// Text builds a snapshot's JSON, MergeInto parses it and takes the larger of each number, and
// worlds are matched by their exact id. UpdateWorldData applies the same rule to a single run,
// then saves the file and opens the cloud copy. The text has to be read in full before the record
// is touched, so a refused snapshot leaves no trace.
class MergeTest : public DataTest {
 protected:
  // Adds a new object on each call and runs no frame itself. MergeInto is handed the record
  // directly, so the tests using this helper do not depend on PlayerData::Instance.
  PlayerData& Record(int barrier, int heart, std::vector<WorldData> worlds) {
    auto& r = engine_->CreateObject("PlayerData").AddComponent<PlayerData>();
    r.barrier = barrier;
    r.heart = heart;
    r.worldsData = std::move(worlds);
    return r;
  }
  // Goes through the real writer, so the merge is fed the same form of text that a save contains.
  static std::string Text(int barrier, int heart, std::vector<WorldData> worlds) {
    PlayerDatabase db = PlayerDatabase::FromCounts(barrier, heart);
    db.worldsData = std::move(worlds);
    return db.ToJson();
  }
};

// In the row where the loaded order leads, raincity has 30/3 here and 35/1 loaded, which gives
// 35/3: the two numbers are compared separately. The loaded graveyard comes next, then forest and
// library, which only the record holds, in the order they had.
TEST_F(MergeTest, TakesTheLargerOfEveryValue) {
  const struct {
    const char* name;
    int barrier, heart;
    std::vector<WorldData> mine;
    int loadedBarrier, loadedHeart;
    std::vector<WorldData> loaded;
    int wantBarrier, wantHeart;
    std::vector<WorldData> want;
  } cases[] = {
      {"more shields, fewer hearts loaded", 2, 9, {}, 7, 3, {}, 7, 9, {}},
      {"higher progress, fewer essences loaded", 0, 0, {{"forest", 40, 8}}, 0, 0, {{"forest", 90, 2}}, 0, 0,
       {{"forest", 90, 8}}},
      {"nothing goes down", 5, 5, {{"forest", 90, 8}}, 1, 1, {{"forest", 10, 1}}, 5, 5, {{"forest", 90, 8}}},
      {"loaded worlds the record lacks are added in loaded order", 0, 0, {},
       0, 0, {{"prison", 3, 1}, {"forest", 5, 2}}, 0, 0, {{"prison", 3, 1}, {"forest", 5, 2}}},
      {"the loaded order leads, worlds only the record holds follow", 0, 0,
       {{"forest", 10, 1}, {"library", 20, 2}, {"raincity", 30, 3}},
       0, 0, {{"raincity", 35, 1}, {"graveyard", 4, 4}}, 0, 0,
       {{"raincity", 35, 3}, {"graveyard", 4, 4}, {"forest", 10, 1}, {"library", 20, 2}}},
      {"an older copy without worlds keeps every world", 1, 1, {{"forest", 10, 1}}, 0, 0, {}, 1, 1,
       {{"forest", 10, 1}}},
      {"identifiers compare exactly", 0, 0, {{"forest", 10, 1}}, 0, 0, {{"Forest", 50, 5}}, 0, 0,
       {{"Forest", 50, 5}, {"forest", 10, 1}}},
      {"negative loaded values never lower", -1, 0, {{"forest", 0, 0}}, -5, -5, {{"forest", -3, -3}}, -1, 0,
       {{"forest", 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData& r = Record(c.barrier, c.heart, c.mine);
    ASSERT_TRUE(SaveManager::MergeInto(r, Text(c.loadedBarrier, c.loadedHeart, c.loaded)).ok());
    EXPECT_EQ(r.barrier, c.wantBarrier);
    EXPECT_EQ(r.heart, c.wantHeart);
    // Comparing the vectors checks the order of the worlds as well as their values.
    EXPECT_EQ(r.worldsData, c.want);
  }
}

TEST_F(MergeTest, RefusedTextLeavesTheRecordExactlyAsItWas) {
  // Starts from values above zero, so a record that was reset would show up as clearly as one that
  // was raised to 99.
  PlayerData& r = Record(3, 4, {{"forest", 50, 5}, {"library", 10, 1}});
  // std::nullopt stands for no text at all, which is a different input from an empty string; both
  // must be refused.
  const std::optional<std::string> cases[] = {
      std::nullopt, "", "   ", "not json", "{}", R"({"barrier":99,"heart":99})",
      // Valid up to a late fault: nothing of the early part may reach the record.
      R"({"barrier":99,"heart":99,"worldsData":[{"worldID":"forest","progress":100,"lightEssence":10},{"worldID":"x"}]})",
      R"({"barrier":99,"heart":99,"worldsData":[{"worldID":"forest","progress":100,"lightEssence":10}]}trailing)",
      R"({"barrier":0,"heart":0,"worldsData":[]})" + std::string(1, '\0'),
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text.value_or("<none>"));
    std::optional<std::string_view> view;
    if (text) view = *text;
    // The row of zeros with a NUL byte behind it would change nothing even if it were merged, so
    // for that row this result is the real check.
    EXPECT_FALSE(SaveManager::MergeInto(r, view).ok());
    EXPECT_EQ(r.barrier, 3);
    EXPECT_EQ(r.heart, 4);
    EXPECT_EQ(r.worldsData, (std::vector<WorldData>{{"forest", 50, 5}, {"library", 10, 1}}));
  }
}

TEST_F(MergeTest, SetPlayerDataFromJsonMergesIntoTheRunningRecord) {
  // The text itself is valid, so what fails here is the lack of a running record to merge into.
  EXPECT_FALSE(SaveManager::SetPlayerDataFromJson(std::string_view(kEmptyText)).ok()) << "no record yet";
  PlayerData& r = StartRecord();
  ASSERT_EQ(PlayerData::Instance.get(), &r);
  ASSERT_TRUE(SaveManager::SetPlayerDataFromJson(std::string_view(R"({"barrier":2,"heart":1,"worldsData":[]})")).ok());
  EXPECT_EQ(r.barrier, 2);
  EXPECT_EQ(r.heart, 1);
}

// Best progress and best essences are kept independently: 60/4 followed by 40/9 leaves 60/9, a
// pair that no single run reached.
TEST_F(MergeTest, UpdateWorldDataKeepsBestsAppendsNewWorldsAndAlwaysSaves) {
  PlayerData& r = StartRecord();
  auto& games = engine_->CreateObject("Games").AddComponent<FakeGamesService>();
  ASSERT_TRUE(r.UpdateWorldData("forest", 60, 4).ok());
  ASSERT_TRUE(r.UpdateWorldData("forest", 40, 9).ok());
  EXPECT_EQ(r.worldsData, (std::vector<WorldData>{{"forest", 60, 9}}));

  // Lower values change nothing, but the file is still written and the cloud copy opened for writing.
  const std::string before = SaveBytes();
  // Removing the file first means that finding the bytes again proves a new write, not a leftover
  // from the call before.
  std::filesystem::remove(SavePath());
  ASSERT_TRUE(r.UpdateWorldData("forest", 10, 1).ok());
  EXPECT_EQ(r.worldsData, (std::vector<WorldData>{{"forest", 60, 9}}));
  EXPECT_EQ(SaveBytes(), before);
  // One write for each of the three updates so far, including the one that improved nothing.
  EXPECT_EQ(games.writeOpens, 3);
  EXPECT_EQ(games.readOpens, 0);

  // A first death at 0 % with no essences still creates the entry, at the end.
  ASSERT_TRUE(r.UpdateWorldData("prison", 0, 0).ok());
  EXPECT_EQ(r.worldsData, (std::vector<WorldData>{{"forest", 60, 9}, {"prison", 0, 0}}));
  // The pointer leads into worldsData itself, so adding a world can move the vector's storage and
  // leave it dangling. Look the entry up again after an update.
  EXPECT_EQ(r.FetchWorldDataByID("prison"), &r.worldsData[1]);
  EXPECT_EQ(r.FetchWorldDataByID("nowhere"), nullptr);
}

TEST_F(MergeTest, EssenceTotalAndLeaderboard) {
  PlayerData& r = StartRecord();
  EXPECT_EQ(r.GetAllLightEssense(), 0);
  auto& games = engine_->CreateObject("Games").AddComponent<FakeGamesService>();
  r.worldsData = {{"forest", 100, 10}, {"raincity", 50, 7}};
  r.UpdateLightEssencesLeaderboard();
  // 10 + 7 = 17, sent as a single score; progress plays no part in the sum.
  EXPECT_EQ(games.scores, (std::vector<long long>{17}));
  // Loaded data can hold any 32-bit values; the total must not overflow.
  r.worldsData = {{"a", 0, INT_MAX}, {"b", 0, INT_MAX}};
  EXPECT_EQ(r.GetAllLightEssense(), INT_MAX);
}

// Without a games service the cloud step must not turn a good local save into a failure, and the
// leaderboard call must simply return.
TEST_F(MergeTest, WithoutAGamesServiceSavesStayLocal) {
  PlayerData& r = StartRecord();
  EXPECT_TRUE(r.SaveData().ok());
  r.UpdateLightEssencesLeaderboard();
  EXPECT_TRUE(log().Contains("Saved"));
}

}  // namespace
}  // namespace orv::test
