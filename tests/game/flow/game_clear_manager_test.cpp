// The level-clear overlay over a small level with the real player record, level catalogue and local
// games service: the run recorded with the bests kept, achievements by world, the next level offered
// by the essence total, restart, the way to the menu, and the overlay arriving over the pause overlay.
#include <algorithm>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "../level/level_fixture.h"
#include "game/data/google_play_game_script.h"
#include "game/data/gpgs_ids.h"
#include "game/data/level_list.h"
#include "game/data/player_data.h"
#include "game/flow/bgm_manager.h"
#include "game/flow/game_clear_manager.h"
#include "game/level/check_point_data.h"
#include "platform/services/games_service_system.h"
#include "platform/services/local_games_service.h"
#include "platform/services/register_services.h"
#include "platform/storage/storage_service.h"
#include "platform/ui/graphic.h"
#include "support/engine_fixture.h"

namespace orv::test {
namespace {

using nlohmann::json;

// One catalogue row. The id serves as both the level's id and its scene name, and `need` is the
// essence total that opens it.
struct Entry {
  const char* id;
  int need;
};
// The order matters, as the next level is the entry after the current one: raincity follows forest
// and opens at 12, graveyard follows raincity and opens at 30.
const std::vector<Entry> kCatalogue = {{"forest", 0}, {"raincity", 12}, {"graveyard", 30}};

class GameClearOverlay : public LevelTest {
 protected:
  // Replaces the base fixture's engine with one that has the services, so games() works from the
  // first line of a test.
  GameClearOverlay() { Fresh(); }

  // A new engine over a new data directory, so each table case starts with no record and no achievements.
  void Fresh() { FreshWithServices(); }
  // Neither pointer is checked, so this holds only for an engine made by FreshWithServices.
  LocalGamesService& games() { return *engine_->GetSystem<GamesServiceSystem>()->local(); }
  // The service answers over later frames, so achievements and scores are read only after this. It
  // gives up after 200 frames without failing, and the check that follows then shows the missing
  // answer.
  void Settle() {
    for (int i = 0; i < 200 && games().pendingCount() > 0; ++i) Frames(1);
  }

  // The level of `world` with its catalogue, a music player, the heads-up objects the overlay hides, the
  // record (holding `bests`) and the games-service adapter signed in; the hero runs for a second, then
  // stops as at the goal with `essences` collected.
  void StartLevel(const std::string& world, int essences, std::vector<WorldData> bests = {},
                  std::vector<Entry> catalogue = kCatalogue) {
    json levels = json::array();
    for (const auto& e : catalogue) {
      levels.push_back({{"levelId", e.id}, {"levelSceneName", e.id}, {"requireLightEssence", e.need}});
      // Every other level of the catalogue exists unless a case says otherwise; an unbuilt one is a
      // scene that cannot be built (the shipped assets have a file for every world).
      if (e.id == world) continue;
      // `unbuilt_` is read here, so a test has to fill it before calling StartLevel.
      if (unbuilt_.contains(e.id))
        engine_->sceneManager().SetSceneSource(e.id, {{"objects", {{{"name", "X"}, {"components", {{{"type", "NoSuchType"}}}}}}}});
      else
        engine_->sceneManager().SetSceneSource(e.id, {{"objects", {{{"name", std::string(e.id) + "Marker"}}}}});
    }
    // The last two are bare named objects, there only so that a test can see them disappear and
    // come back.
    json doc = SmallLevel({{{"name", "BGMManager"}, {"components", {{{"type", "BGMManager"}}}}},
                           {{"name", "LevelList"}, {"components", {{{"type", "LevelList"}, {"levels", levels}}}}},
                           {{"name", "PauseButton"}}, {{"name", "LightEssenceDetail"}}});
    // The world id is written into the manager's first component, which has to be the
    // GamePlayManager. The world need not be in the catalogue: "library" and "test" are not.
    for (auto& o : doc["objects"])
      if (o["name"] == "GamePlayManager") o["components"][0]["worldID"] = world;
    Load(world, doc);
    auto& record = engine_->CreateObject("PlayerData").AddComponent<PlayerData>();
    engine_->CreateObject("GooglePlayGameScript").AddComponent<GooglePlayGameScript>();
    Frames(1);
    // The bests go in after the record has had its first frame, so nothing it does while starting
    // can replace them.
    record.worldsData = std::move(bests);
    // Lets the sign-in finish before the run, so it cannot mix with what the overlay reports
    // later.
    Settle();
    StartRun();
    // A second of running gives a progress above 0 and below 100, as the first test asserts, so
    // stored bests can lie on either side of it.
    Frames(60);
    Manager()->isPaused = true;
    // Written straight to the manager once the run has stopped, so no essence picked up on the way
    // changes the figure.
    Manager()->lightEssence = essences;
  }
  void OpenClear() {
    // Loaded additively because the overlay reads the level that stays beneath it. A failed ASSERT
    // in here leaves only this helper, not the test that called it.
    ASSERT_TRUE(engine_->sceneManager().LoadNow("GameClear", LoadSceneMode::Additive).ok());
    Frames(1);
    ASSERT_NE(Overlay(), nullptr);
  }
  GameClearManager* Overlay() { return engine_->FindObjectOfType<GameClearManager>(); }
  std::set<std::string> unbuilt_;  // catalogue entries whose scene cannot be built
  // Follows the button reference unchecked, so it cannot be used with an overlay that has no such
  // button.
  bool NextShown() { return Overlay()->nextLevelButton->activeSelf(); }
  // Collected into a set, so the order of the service's list does not matter and comparing it also
  // catches an achievement too many.
  std::set<std::string> Unlocked() {
    std::set<std::string> out;
    for (const auto& a : games().Achievements())
      if (a.isUnlocked) out.insert(a.def->id);
    return out;
  }
  bool Loaded(const char* scene) { return engine_->sceneManager().IsLoaded(scene); }

};

TEST_F(GameClearOverlay, RecordsTheRunKeepingTheBestsAndShowsTheRunsOwnFigures) {
  struct Case {
    const char* what;
    // The values in each entry are the world, its progress and its essences.
    std::vector<WorldData> bests;
    int essences;
    int bestEssences;
    bool progressKept;  // the stored progress is better than the run's
  } cases[] = {
      {"first clear", {}, 7, 7, false},
      {"fewer essences and less progress than the bests", {{"forest", 100, 9}}, 3, 9, true},
      {"more essences and progress than the bests", {{"forest", 1, 4}}, 10, 10, false},
  };
  // In the second row the run brings 3 against a stored 9: the record must keep 9 while the label
  // shows the run's own "3/10". In the third, 10 replaces 4 in both places.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    StartLevel("forest", c.essences, c.bests);
    const int progress = Manager()->progress;
    ASSERT_GT(progress, 0);
    // A run below 100 is what makes the second row's stored 100 the better progress.
    ASSERT_LT(progress, 100);
    OpenClear();
    EXPECT_TRUE(Manager()->isPaused);
    // This pointer is not used again once the list is cleared below; the entry is looked up afresh
    // there.
    WorldData* best = PlayerData::Instance->FetchWorldDataByID("forest");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->lightEssence, c.bestEssences);
    EXPECT_EQ(best->progress, c.progressKept ? c.bests[0].progress : progress);
    EXPECT_EQ(Overlay()->lightText->text, std::to_string(c.essences) + "/10");
    EXPECT_EQ(Overlay()->progressText->text, std::to_string(progress) + "%");
    for (const char* hidden : {"PauseButton", "ProgressText", "LightEssenceDetail"})
      EXPECT_EQ(engine_->Find(hidden), nullptr) << hidden;
    Settle();
    // The board gets the kept best, not the run: 9 in the second row, although only 3 were
    // collected.
    EXPECT_EQ(games().BestScore(GPGSIds::leaderboard_light_essences), c.bestEssences);
    // The record on disk holds it too.
    PlayerData::Instance->worldsData.clear();
    // The list in memory has just been emptied, so the entry found next can only have come from
    // storage.
    ASSERT_TRUE(PlayerData::Instance->LoadData().ok());
    ASSERT_NE(PlayerData::Instance->FetchWorldDataByID("forest"), nullptr);
    EXPECT_EQ(PlayerData::Instance->FetchWorldDataByID("forest")->lightEssence, c.bestEssences);
  }
}

TEST_F(GameClearOverlay, ReportsTheWorldsAchievementsAndThePerfectOneOnlyAtExactlyTenEssences) {
  struct Case {
    const char* world;
    int essences;
    std::set<std::string> unlocked;
  } cases[] = {
      {"forest", 9, {GPGSIds::achievement_forest}},
      {"forest", 10, {GPGSIds::achievement_forest, GPGSIds::achievement_perfect_forest}},
      {"forest", 11, {GPGSIds::achievement_forest}},
      {"raincity", 10, {GPGSIds::achievement_city_of_rain, GPGSIds::achievement_perfect_city_of_rain}},
      {"graveyard", 10, {GPGSIds::achievement_graveyard, GPGSIds::achievement_perfect_graveyard}},
      {"library", 10, {GPGSIds::achievement_library, GPGSIds::achievement_perfect_library}},
      {"library", 9, {GPGSIds::achievement_library}},
      {"factory", 10, {GPGSIds::achievement_factory, GPGSIds::achievement_perfect_factory}},
      {"prison", 10, {GPGSIds::achievement_jailbreak}},
      {"prison", 9, {GPGSIds::achievement_jailbreak}},
      {"test", 10, {}},  // a world with no row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.world) + " with " + std::to_string(c.essences));
    Fresh();
    StartLevel(c.world, c.essences);
    // Nothing may be unlocked by the run itself, so the set compared below is the overlay's work
    // alone.
    ASSERT_TRUE(Unlocked().empty());
    OpenClear();
    Settle();
    // Whole sets are compared, so 9 or 11 essences must leave the perfect achievement out, and
    // prison gives the same single one at 9 and at 10.
    EXPECT_EQ(Unlocked(), c.unlocked);
  }
}

TEST_F(GameClearOverlay, AnEmptyWorldReportsNothing) {
  StartLevel("forest", 10);
  OpenClear();
  Settle();
  // The overlay has already unlocked the forest's two achievements, so the check is that the set
  // does not change, not that it is empty.
  const auto before = Unlocked();
  Overlay()->UnlockAchievement("");
  Settle();
  EXPECT_EQ(Unlocked(), before);
}

TEST_F(GameClearOverlay, OffersTheNextLevelExactlyWhenTheTotalWithThisRunReachesItsRequirement) {
  struct Case {
    const char* what;
    const char* world;
    std::vector<WorldData> bests;
    int essences;
    bool shown;
  } cases[] = {
      {"this run brings the total to exactly 12", "forest", {{"raincity", 10, 4}}, 8, true},
      {"one short", "forest", {{"raincity", 10, 4}}, 7, false},
      {"the forest's best counts, not the run", "forest", {{"forest", 100, 9}, {"raincity", 10, 4}}, 1, true},
      {"the last level has no next", "graveyard", {{"forest", 100, 10}, {"raincity", 100, 10}}, 10, false},
      {"an unknown world acts as the first entry: open", "test", {{"forest", 100, 2}}, 10, true},
      {"an unknown world acts as the first entry: shut", "test", {{"forest", 100, 2}}, 9, false},
      {"second entry to third: 30 reached", "raincity", {{"forest", 100, 10}, {"graveyard", 100, 10}}, 10, true},
  };
  // In the first two rows raincity's 4 plus the run's 8 make 12, and with 7 only 11. In the third
  // the forest's best of 9 stands in for the run's 1, so 9 + 4 = 13. World "test" adds its own 10
  // or 9 to the forest's 2, giving 12 or 11 against raincity's need. In the last row 10 + 10 + 10
  // just reaches graveyard's 30.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    StartLevel(c.world, c.essences, c.bests);
    OpenClear();
    EXPECT_EQ(NextShown(), c.shown);
  }
}

TEST_F(GameClearOverlay, DoesNotOfferANextLevelWhoseSceneIsNotBuiltYet) {
  unbuilt_ = {"raincity"};
  // 10 + 2 meets raincity's 12, so the button can be hidden only because the scene cannot be
  // built.
  StartLevel("forest", 10, {{"raincity", 10, 2}});
  OpenClear();
  EXPECT_FALSE(NextShown());
  EXPECT_TRUE(engine_->log().Contains("raincity"));
}

TEST_F(GameClearOverlay, NextLevelLeavesAtNormalSpeedWithoutTheLevelsRecordsAndLoadsTheNextScene) {
  StartLevel("forest", 10, {{"raincity", 10, 2}});
  engine_->sceneManager().SetSceneSource("raincity", {{"objects", {{{"name", "RainMarker"}}}}});
  OpenClear();
  ASSERT_TRUE(NextShown());
  Overlay()->NextLevel();
  // Read before any frame runs: the speed is reset within the call, while the scenes change in the
  // frame after it.
  EXPECT_EQ(engine_->time().timeScale, 1);
  Frames(1);
  EXPECT_TRUE(Loaded("raincity"));
  EXPECT_FALSE(Loaded("GameClear"));
  EXPECT_FALSE(Loaded("forest"));
  // The checkpoint and the music player belong to the level just left and must go with it. The
  // player's record has to outlive it, as it holds the bests.
  EXPECT_EQ(engine_->Find("CheckPointData"), nullptr);
  EXPECT_EQ(engine_->FindObjectOfType<BGMManager>(), nullptr);
  EXPECT_NE(engine_->Find("PlayerData"), nullptr);
}

TEST_F(GameClearOverlay, RestartResetsTheCheckpointAndReloadsTheLevel) {
  StartLevel("forest", 4);
  auto* record = engine_->Find("CheckPointData")->GetComponent<CheckPointData>();
  record->isCheckPointed = true;
  // Far from the spawn at -5, so the hero's place after the restart tells which of the two was
  // used.
  record->lastCheckPointHeroPos = {20, -2.7f, 0};
  OpenClear();
  Overlay()->Restart();
  Frames(2);
  EXPECT_FALSE(Loaded("GameClear"));
  ASSERT_TRUE(Loaded("forest"));
  EXPECT_FALSE(engine_->Find("CheckPointData")->GetComponent<CheckPointData>()->isCheckPointed);
  ASSERT_NE(Hero(), nullptr);
  EXPECT_NEAR(Hero()->transform().position().x, -5, 0.01);  // the spawn, not the checkpoint at 20
  // The 4 essences of the finished run must not carry over into the new one.
  EXPECT_EQ(Manager()->lightEssence, 0);
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 0.95f);  // the level's own, set when it starts again
  EXPECT_NE(engine_->Find("PauseButton"), nullptr);
}

TEST_F(GameClearOverlay, BackToMenuByButtonOrBackKeyDropsTheLevelsRecordsAndLoadsTheMenu) {
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "menu button");
    Fresh();
    engine_->sceneManager().SetSceneSource("MainMenu", {{"objects", {{{"name", "MenuMarker"}}}}});
    StartLevel("forest", 5);
    OpenClear();
    if (byKey) {
      engine_->input().Press(Control::Back);
      // A key press is seen only when a frame runs, while the button's method acts at once. Both
      // ways then get one more frame for the menu to load.
      Frames(1);
    } else {
      Overlay()->BackToMenu();
    }
    EXPECT_EQ(engine_->time().timeScale, 1);
    Frames(1);
    EXPECT_TRUE(Loaded("MainMenu"));
    EXPECT_FALSE(Loaded("GameClear"));
    EXPECT_EQ(engine_->Find("CheckPointData"), nullptr);
    EXPECT_EQ(engine_->FindObjectOfType<BGMManager>(), nullptr);
    EXPECT_NE(engine_->Find("PlayerData"), nullptr);
  }
}

TEST_F(GameClearOverlay, BackToMenuWithNoMenuSaysSoAndChangesNothing) {
  // A menu scene that cannot be built stands for a menu that cannot be loaded.
  engine_->sceneManager().SetSceneSource("MainMenu", {{"objects", {{{"name", "Menu"}, {"components", {{{"type", "NoSuchMenuComponent"}}}}}}}});
  StartLevel("forest", 5);
  OpenClear();
  // Taken with the overlay open, since this is the value a failed exit has to leave alone.
  const float scale = engine_->time().timeScale;
  Overlay()->BackToMenu();
  Frames(2);
  EXPECT_TRUE(engine_->log().Contains("the main menu (scene \"MainMenu\") cannot be loaded"));
  EXPECT_TRUE(Loaded("GameClear"));
  EXPECT_EQ(engine_->time().timeScale, scale);
  // The level is still loaded under the overlay, so its checkpoint and music may be dropped only
  // when the menu can really be loaded.
  EXPECT_NE(engine_->Find("CheckPointData"), nullptr);
  EXPECT_NE(engine_->FindObjectOfType<BGMManager>(), nullptr);
}

TEST_F(GameClearOverlay, ArrivingOverThePausedLevelUnloadsThePauseOverlay) {
  StartLevel("forest", 5);
  // Undoes the stop made by StartLevel, so that Pause acts on a running level.
  Manager()->isPaused = false;
  Manager()->Pause();
  Frames(2);
  ASSERT_TRUE(Loaded("Pause"));
  OpenClear();
  Frames(2);
  EXPECT_FALSE(Loaded("Pause"));
  EXPECT_TRUE(Loaded("GameClear"));
  // Taking the pause overlay away must not set the level running again beneath the clear overlay.
  EXPECT_TRUE(Manager()->isPaused);
}

TEST_F(GameClearOverlay, AnOverlayWithoutANextLevelButtonStillRecordsAndFillsItsLabels) {
  // Only the two labels are linked and nextLevelButton is left out. The scene has its own name, so
  // the test loads it itself instead of through OpenClear.
  engine_->sceneManager().SetSceneSource("BareClear", json::parse(R"({"objects": [
    {"id": "p", "name": "P", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"id": "l", "name": "L", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "GameClearManager", "components": [{"type": "GameClearManager",
      "progressText": {"ref": "p", "component": "Text"}, "lightText": {"ref": "l", "component": "Text"}}]}]})"));
  StartLevel("forest", 6);
  const int progress = Manager()->progress;
  ASSERT_TRUE(engine_->sceneManager().LoadNow("BareClear", LoadSceneMode::Additive).ok());
  Frames(1);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(Overlay()->lightText->text, "6/10");
  EXPECT_EQ(Overlay()->progressText->text, std::to_string(progress) + "%");
  // The run is stored even though no next level can be offered.
  ASSERT_NE(PlayerData::Instance->FetchWorldDataByID("forest"), nullptr);
  EXPECT_EQ(PlayerData::Instance->FetchWorldDataByID("forest")->lightEssence, 6);
}

TEST_F(GameClearOverlay, RunningIntoTheGoalOpensTheOverlayWithTheFullProgress) {
  StartLevel("forest", 0);
  // StartLevel left the level stopped; this lets the hero run on to the goal by himself.
  Manager()->isPaused = false;
  int frames = 0;
  // The limit of 1200 frames turns a goal that is never reached into a failed assertion instead of
  // an endless loop.
  while (!Loaded("GameClear") && frames < 1200) {
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(Loaded("GameClear"));
  Frames(1);
  // Read after the overlay has opened, so the label and the stored record are both compared with
  // the run's final progress.
  const int progress = Manager()->progress;
  EXPECT_GE(progress, 95);  // the hero stops at the goal's near edge
  EXPECT_EQ(Overlay()->progressText->text, std::to_string(progress) + "%");
  EXPECT_EQ(PlayerData::Instance->FetchWorldDataByID("forest")->progress, progress);
}

}  // namespace
}  // namespace orv::test
