// The game-over overlay (the real "GameOver" scene) over a small level: the run recorded once when it
// opens, continue only after a checkpoint and only with a heart, restart from the spawn, the menu, and
// the overlay removing a pause overlay that is up.
#include <gtest/gtest.h>

#include "../level/level_fixture.h"
#include "game/data/player_data.h"
#include "game/flow/bgm_manager.h"
#include "game/flow/game_over_manager.h"
#include "game/level/check_point_data.h"
#include "game/level/fall_out_of_level.h"
#include "platform/services/device_service.h"
#include "platform/storage/storage_service.h"
#include "platform/ui/graphic.h"
#include "support/engine_fixture.h"

namespace orv::test {
namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

class GameOverOverlay : public LevelTest {
 protected:
  GameOverOverlay() {
    auto storage = StorageService::Open(data_.path(), engine_->assets().root(), &engine_->log());
    EXPECT_TRUE(storage.ok()) << storage.error();
    engine_->AddSystem(std::move(storage).value());
  }

  // The level with its heads-up display, a music player and a player record holding `hearts`, 2 s
  // into the run (progress above 0).
  void StartLevel(int hearts = 0) {
    auto extra = nlohmann::json::parse(R"([
      {"name": "BGMManager", "components": [{"type": "BGMManager"}]},
      {"name": "HUD2", "components": [{"type": "Canvas"}], "children": [
        {"name": "PauseButton", "components": [{"type": "RectTransform"}]},
        {"name": "LightEssenceDetail", "components": [{"type": "RectTransform"}]}]}])");
    Load("level", SmallLevel(extra));
    if (!engine_->Find("PlayerData")) engine_->CreateObject("PlayerData").AddComponent<PlayerData>();
    Frames(1);
    PlayerData::Instance->heart = hearts;
    StartRun();
    Frames(120);
    ASSERT_GT(Manager()->progress, 0);
  }
  void PassCheckPoint() {
    CheckPointRecord()->isCheckPointed = true;
    CheckPointRecord()->lastCheckPointHeroPos = {20, -2.7f, 0};
    CheckPointRecord()->lastCheckPointCameraPos = {25, 0, -10};
  }
  // The hero dies: the level opens the overlay, which starts in the next frame.
  void Die() {
    HeroC()->isDead = true;
    Manager()->GameOver();
    Frames(2);
    ASSERT_TRUE(Over());
    ASSERT_NE(Overlay(), nullptr);
  }
  bool Over() { return engine_->sceneManager().IsLoaded("GameOver"); }
  GameOverManager* Overlay() { return engine_->FindObjectOfType<GameOverManager>(); }
  CheckPointData* CheckPointRecord() { return engine_->Find("CheckPointData")->GetComponent<CheckPointData>(); }
  std::string TextOf(const char* name) {
    GameObject* o = engine_->Find(name);
    return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->text : "<no label " + std::string(name) + ">";
  }
  PlayerData& Record() { return *PlayerData::Instance; }

  TempDir data_;
};

TEST_F(GameOverOverlay, OpeningRecordsTheRunHidesTheHudAndShowsEssencesAndProgress) {
  StartLevel();
  Manager()->lightEssence = 7;
  const int progress = Manager()->progress;
  Die();
  EXPECT_EQ(GameOverManager::Instance.get(), Overlay());
  EXPECT_TRUE(Manager()->isPaused);
  for (const char* hud : {"PauseButton", "ProgressText", "LightEssenceDetail"})
    EXPECT_EQ(engine_->Find(hud), nullptr) << hud << " still shown";
  WorldData* best = Record().FetchWorldDataByID("test");
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->progress, progress);
  EXPECT_EQ(best->lightEssence, 7);
  EXPECT_EQ(TextOf("LightEssencesText"), "7/10");
  EXPECT_EQ(TextOf("GameoverProgressText"), std::to_string(progress) + "%");
  // The record reached the file: a fresh load into an empty record finds the run.
  Record().worldsData.clear();
  ASSERT_TRUE(Record().LoadData().ok());
  ASSERT_NE(Record().FetchWorldDataByID("test"), nullptr);
  EXPECT_EQ(Record().FetchWorldDataByID("test")->lightEssence, 7);
}

TEST_F(GameOverOverlay, AWorseRunKeepsTheBestsAndChoosingAfterwardsRecordsNothingMore) {
  StartLevel();
  Record().worldsData = {{"test", 90, 9}};
  Manager()->lightEssence = 2;
  Die();
  EXPECT_EQ(Record().FetchWorldDataByID("test")->progress, 90);
  EXPECT_EQ(Record().FetchWorldDataByID("test")->lightEssence, 9);
  Manager()->lightEssence = 10;  // a later change must not reach the record through the buttons
  Manager()->progress = 99;
  Overlay()->Restart();
  Frames(2);
  EXPECT_EQ(Record().FetchWorldDataByID("test")->progress, 90);
  EXPECT_EQ(Record().FetchWorldDataByID("test")->lightEssence, 9);
}

TEST_F(GameOverOverlay, ButtonSetHeartLabelAndTintFollowTheCheckpointAndTheHearts) {
  struct Case {
    bool isCheckPointed;
    int hearts;
    bool continueShown;
    const char* heartText;  // "0" (the scene's) when the label is not touched
    Color tint;             // white (the scene's) when the tint is not touched
  };
  const Case cases[] = {
      {false, 3, false, "0", Color::White()},
      {true, 0, true, "0", kGrey},
      {true, -2, true, "-2", kGrey},
      {true, 1, true, "1", Color::White()},
      {true, 12, true, "12", Color::White()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "checkpoint " << c.isCheckPointed << ", hearts " << c.hearts);
    StartLevel(c.hearts);
    if (c.isCheckPointed) PassCheckPoint();
    Die();
    EXPECT_EQ(Overlay()->buttonSetCheckPoint->activeSelf(), c.continueShown);
    EXPECT_EQ(Overlay()->buttonSetNoCheckPoint->activeSelf(), !c.continueShown);
    EXPECT_EQ(engine_->Find("ContinueButton") != nullptr, c.continueShown);
    EXPECT_NE(engine_->Find("RestartButton"), nullptr);
    EXPECT_NE(engine_->Find("MenuButton"), nullptr);
    EXPECT_EQ(Overlay()->heartText->text, c.heartText);
    EXPECT_EQ(Overlay()->checkPointButton->color, c.tint);
    EXPECT_FALSE(Overlay()->outOfHeart->activeSelf());
  }
}

TEST_F(GameOverOverlay, ContinueWithAHeartSpendsItInMemoryAndStartsAgainAtTheCheckpoint) {
  StartLevel(1);
  PassCheckPoint();
  Die();
  Overlay()->CheckPoint();
  EXPECT_EQ(Record().heart, 0);
  Frames(2);
  EXPECT_FALSE(Over());
  ASSERT_NE(Hero(), nullptr);
  EXPECT_FALSE(HeroC()->isDead);
  EXPECT_EQ(Hero()->transform().position(), (Vec3{20, -2.7f, 0}));
  EXPECT_TRUE(CheckPointRecord()->isCheckPointed);
  // The file still holds the heart saved when the overlay opened: merging it back brings it back.
  ASSERT_TRUE(Record().LoadData().ok());
  EXPECT_EQ(Record().heart, 1);
}

TEST_F(GameOverOverlay, ContinueWithNoHeartOpensTheOutOfHeartsPanelAndNothingElse) {
  for (bool isReachable : {true, false}) {
    SCOPED_TRACE(isReachable ? "online" : "offline");
    AddDeviceService(*engine_).local().isReachable = isReachable;
    StartLevel(0);
    PassCheckPoint();
    Die();
    Overlay()->CheckPoint();
    EXPECT_NE(engine_->Find("OutofHeartPanel"), nullptr);
    EXPECT_EQ(Overlay()->online->activeSelf(), isReachable);
    EXPECT_EQ(Overlay()->offline->activeSelf(), !isReachable);
    Frames(3);
    EXPECT_TRUE(Over());
    EXPECT_EQ(Record().heart, 0);
    EXPECT_TRUE(HeroC() == nullptr || HeroC()->isDead);  // the level was not reloaded
    EXPECT_NE(Hero()->transform().position(), (Vec3{20, -2.7f, 0}));
    // The back key belongs to the open panel: one press closes it, the overlay stays and says nothing
    // about the menu.
    engine_->input().Press(Control::Back);
    Frames(2);
    EXPECT_TRUE(Over());
    EXPECT_EQ(engine_->Find("OutofHeartPanel"), nullptr);
    EXPECT_FALSE(engine_->log().Contains("GameOverManager.BackToMenu"));
  }
}

TEST_F(GameOverOverlay, HeartsGainedWhileOpenShowAndLetTheRunContinueThoughTheTintStaysGrey) {
  StartLevel(0);
  PassCheckPoint();
  Die();
  Record().heart += 5;  // as an ad reward or a purchase does
  GameOverManager::Instance->UpdateHeartText();
  EXPECT_EQ(Overlay()->heartText->text, "5");
  EXPECT_EQ(Overlay()->checkPointButton->color, kGrey);
  Overlay()->CheckPoint();
  EXPECT_EQ(Record().heart, 4);
  EXPECT_EQ(engine_->Find("OutofHeartPanel"), nullptr);
  Frames(2);
  EXPECT_FALSE(Over());
  EXPECT_EQ(Hero()->transform().position(), (Vec3{20, -2.7f, 0}));
}

TEST_F(GameOverOverlay, RestartDropsTheCheckpointAndStartsAtTheSpawnWithoutSpendingAHeart) {
  for (bool isCheckPointed : {true, false}) {
    SCOPED_TRACE(isCheckPointed ? "after a checkpoint" : "before any checkpoint");
    StartLevel(3);
    if (isCheckPointed) PassCheckPoint();
    Die();
    Overlay()->Restart();
    EXPECT_FALSE(CheckPointRecord()->isCheckPointed);
    Frames(2);
    EXPECT_FALSE(Over());
    ASSERT_NE(Hero(), nullptr);
    EXPECT_EQ(Hero()->transform().position().x, -5);
    EXPECT_NEAR(Hero()->transform().position().y, -2.7f, 0.01f);
    EXPECT_EQ(Record().heart, 3);
    EXPECT_NE(engine_->Find("BGMManager"), nullptr);
  }
}

TEST_F(GameOverOverlay, MenuByButtonOrBackKeyDropsTheLevelsRecordsAndLeavesTheTimeScale) {
  for (bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "menu button");
    engine_->sceneManager().SetSceneSource("MainMenu", {{"objects", {{{"name", "MenuMarker"}}}}});
    StartLevel();
    PassCheckPoint();
    Die();
    const float timeScale = engine_->time().timeScale;
    if (byBackKey) {
      engine_->input().Press(Control::Back);
      Frames(1);
    } else {
      Overlay()->BackToMenu();
    }
    Frames(1);
    EXPECT_TRUE(engine_->sceneManager().IsLoaded("MainMenu"));
    EXPECT_FALSE(Over());
    EXPECT_EQ(engine_->Find("CheckPointData"), nullptr);
    EXPECT_EQ(engine_->FindObjectOfType<BGMManager>(), nullptr);
    EXPECT_NE(engine_->Find("PlayerData"), nullptr);
    EXPECT_FLOAT_EQ(engine_->time().timeScale, timeScale);
  }
}

TEST_F(GameOverOverlay, MenuWithNoMenuSceneSaysSoAndKeepsTheOverlay) {
  // A menu scene that cannot be built stands for a menu that cannot be loaded.
  engine_->sceneManager().SetSceneSource("MainMenu", {{"objects", {{{"name", "Menu"}, {"components", {{{"type", "NoSuchMenuComponent"}}}}}}}});
  StartLevel();
  PassCheckPoint();
  Die();
  Overlay()->BackToMenu();
  Frames(2);
  EXPECT_TRUE(engine_->log().Contains("the main menu (scene \"MainMenu\") cannot be loaded, so the game-over overlay stays"));
  EXPECT_TRUE(Over());
  EXPECT_NE(engine_->Find("CheckPointData"), nullptr);
  EXPECT_TRUE(CheckPointRecord()->isCheckPointed);
  EXPECT_NE(engine_->FindObjectOfType<BGMManager>(), nullptr);
}

TEST_F(GameOverOverlay, OpeningOverAPausedLevelUnloadsThePauseOverlay) {
  StartLevel();
  Manager()->Pause();
  Frames(2);
  ASSERT_TRUE(engine_->sceneManager().IsLoaded("Pause"));
  Manager()->GameOver();
  Frames(3);
  EXPECT_TRUE(Over());
  EXPECT_FALSE(engine_->sceneManager().IsLoaded("Pause"));
  EXPECT_TRUE(Manager()->isPaused);
}

TEST_F(GameOverOverlay, FallingOutOfTheLevelOpensTheOverlayOnce) {
  StartLevel();
  engine_->Find("GamePlayManager")->AddComponent<FallOutOfLevel>();
  Hero()->transform().SetPosition({10, -20, 0});
  Frames(3);
  EXPECT_TRUE(HeroC()->isDead);
  EXPECT_TRUE(engine_->log().Contains("The hero fell out of the level"));
  EXPECT_TRUE(Over());
  Frames(60);
  EXPECT_EQ(engine_->FindObjectsOfType<GameOverManager>().size(), 1u);  // one overlay, however long the hero lies there
}

}  // namespace
}  // namespace orv::test
