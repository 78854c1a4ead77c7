// The pause overlay over a small level: what opens it, the countdown in real time, resume, restart,
// back to the menu, and the overlay removing itself when a run-ending overlay is already up.
#include <gtest/gtest.h>

#include "../level/level_fixture.h"
#include "game/data/player_data.h"
#include "game/flow/bgm_manager.h"
#include "game/flow/pause_manager.h"
#include "game/level/check_point_data.h"
#include "platform/scene/type_registry.h"
#include "platform/storage/storage_service.h"
#include "platform/ui/graphic.h"
#include "support/engine_fixture.h"

namespace orv::test {
namespace {

// Fixture for the pause tests: a storage service in a temporary directory, a small running level
// and shortcuts to the overlay. Each test gets a new fixture, so records saved by one test never
// reach another.
class PauseOverlay : public LevelTest {
 protected:
  PauseOverlay() {
    auto storage = StorageService::Open(data_.path(), engine_->assets().root(), &engine_->log());
    EXPECT_TRUE(storage.ok()) << storage.error();
    engine_->AddSystem(std::move(storage).value());
  }
  // The level with a music player and a running hero, 2 s into the run.
  void StartLevel() {
    Load("level", SmallLevel({{{"name", "BGMManager"}, {"components", {{{"type", "BGMManager"}}}}}}));
    engine_->CreateObject("PlayerData").AddComponent<PlayerData>();
    Frames(1);
    StartRun();
    Frames(120);
  }
  // Opens the overlay the way the level does and lets it start.
  void OpenPause() {
    Manager()->Pause();
    // The scene is loaded in the first frame and its objects start in the second. Until then the
    // overlay has not run its own setup.
    Frames(2);
    // A failed ASSERT only returns from this helper; the calling test carries on.
    ASSERT_TRUE(Paused());
  }
  bool Paused() { return engine_->sceneManager().IsLoaded("Pause"); }
  // Looked up afresh on each call, since every pause loads a new overlay. Null while none is
  // loaded.
  PauseManager* Overlay() { return engine_->FindObjectOfType<PauseManager>(); }
  // Dereferences the overlay, so call it only while Paused() holds.
  Text* Countdown() { return Overlay()->countdownText.get(); }

  TempDir data_;
};

TEST_F(PauseOverlay, EachCauseOpensTheOverlayAndStopsGameTime) {
  const char* causes[] = {"pause button", "back key", "app to the background"};
  for (const char* cause : causes) {
    SCOPED_TRACE(cause);
    // Reloading the level for each cause gives it a running game again after the previous cause
    // stopped the clock.
    StartLevel();
    const std::string c = cause;
    if (c == "pause button") Manager()->Pause();
    if (c == "back key") engine_->input().Press(Control::Back);
    if (c == "app to the background") engine_->SendApplicationPause(true);
    Frames(2);  // loaded, then started
    ASSERT_TRUE(Paused());
    EXPECT_TRUE(Manager()->isPaused);
    EXPECT_EQ(engine_->time().timeScale, 0);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->gamePlayManager.get(), Manager());
    const float heroX = Hero()->transform().position().x;
    const double gameTime = engine_->time().time;
    // A second's worth of frames. The comparisons below are exact because nothing may advance at
    // scale 0.
    Frames(60);
    EXPECT_EQ(Hero()->transform().position().x, heroX);
    EXPECT_EQ(engine_->time().time, gameTime);
    if (c == "app to the background") engine_->SendApplicationPause(false);
  }
}

TEST_F(PauseOverlay, ResumeCountsDownThreeRealSecondsThenRestoresTheLevelsSpeed) {
  for (bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "resume button");
    StartLevel();
    OpenPause();
    if (byBackKey) {
      engine_->input().Press(Control::Back);
      // A key press is only acted on when a frame runs, whereas Resume() shows the countdown
      // inside the call.
      Frames(1);
    } else {
      Overlay()->Resume();
      EXPECT_EQ(Countdown()->text, "3.0");  // shown at once
    }
    EXPECT_FALSE(Overlay()->buttonsPanel->activeSelf());
    EXPECT_TRUE(Countdown()->gameObject().activeSelf());
    std::vector<std::string> shown{Countdown()->text};
    const double gameTime = engine_->time().time;
    int frames = 0;
    // The cap of 400 frames keeps a countdown that never ends from hanging the test; the assertion
    // after the loop then reports it.
    while (Paused() && frames < 400) {
      // Sampled before the frame is stepped, because the overlay and its text may be gone
      // afterwards. The last sample is therefore the text shown just before closing.
      if (Countdown()) shown.push_back(Countdown()->text);
      Frames(1);
      ++frames;
    }
    ASSERT_FALSE(Paused());
    // 3 s at 60 frames a second is 180. The margin covers the frame already spent on the back key
    // and rounding at the end.
    EXPECT_NEAR(frames, 180, 2);  // 3 real seconds while game time stood still
    EXPECT_EQ(engine_->time().time, gameTime);
    EXPECT_FLOAT_EQ(engine_->time().timeScale, 0.95f);  // the level's speed, not 1
    EXPECT_FALSE(Manager()->isPaused);
    EXPECT_EQ(shown.front(), "3.0");
    EXPECT_TRUE(shown.back() == "0.1" || shown.back() == "0.0") << shown.back();
    for (size_t i = 1; i < shown.size(); ++i) {
      ASSERT_EQ(shown[i].size(), 3u) << shown[i];  // one digit after the point
      // Equal neighbours are expected: a frame is about 0.017 s, so each tenth stays up for about
      // six samples.
      EXPECT_LE(std::stof(shown[i]), std::stof(shown[i - 1]));
    }
    // With about six samples to a tenth, a value halfway through cannot be missed by a countdown
    // that runs evenly.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "1.5"), shown.end());
    Frames(30);
    EXPECT_GT(engine_->time().time, gameTime);  // the run goes on
  }
}

TEST_F(PauseOverlay, RestartFromACheckpointStartsAtTheSpawnAndRecordsTheRunFirst) {
  StartLevel();
  auto* record = engine_->Find("CheckPointData")->GetComponent<CheckPointData>();
  record->isCheckPointed = true;
  // Far from the spawn at x = -5, so a restart that used the checkpoint would put the hero at 20
  // and fail the position check.
  record->lastCheckPointHeroPos = {20, -2.7f, 0};
  Manager()->lightEssence = 3;
  // Read before the restart, because the reload replaces the manager that holds it.
  const int progress = Manager()->progress;
  ASSERT_GT(progress, 0);
  OpenPause();
  Overlay()->Restart();
  // These checks run before any frame: the clock, the pause flag and the record are all settled
  // inside Restart(), ahead of the reload. Scale 1 is only passing; the reloaded level sets its
  // own 0.95.
  EXPECT_EQ(engine_->time().timeScale, 1);
  EXPECT_FALSE(Manager()->isPaused);
  WorldData* best = PlayerData::Instance->FetchWorldDataByID("test");
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->progress, progress);
  EXPECT_EQ(best->lightEssence, 3);
  Frames(2);
  EXPECT_FALSE(Paused());
  ASSERT_NE(Hero(), nullptr);
  EXPECT_EQ(Hero()->transform().position(), (Vec3{-5, -2.7f, 0}));
  EXPECT_NE(engine_->Find("BGMManager"), nullptr);  // the music plays on
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 0.95f);
}

TEST_F(PauseOverlay, BackToMenuRecordsTheRunDropsTheLevelsRecordsAndLoadsTheMenu) {
  engine_->sceneManager().SetSceneSource("MainMenu", {{"objects", {{{"name", "MenuMarker"}}}}});
  StartLevel();
  const int progress = Manager()->progress;
  OpenPause();
  Overlay()->BackToMenu();
  EXPECT_EQ(engine_->time().timeScale, 1);
  ASSERT_NE(PlayerData::Instance->FetchWorldDataByID("test"), nullptr);
  EXPECT_EQ(PlayerData::Instance->FetchWorldDataByID("test")->progress, progress);
  Frames(1);
  EXPECT_TRUE(engine_->sceneManager().IsLoaded("MainMenu"));
  EXPECT_FALSE(Paused());
  // The checkpoint record and the music player must go with the level, while the player's data has
  // to survive into the menu.
  EXPECT_EQ(engine_->Find("CheckPointData"), nullptr);
  EXPECT_EQ(engine_->FindObjectOfType<BGMManager>(), nullptr);
  EXPECT_NE(engine_->Find("PlayerData"), nullptr);
}

TEST_F(PauseOverlay, BackToMenuWithNoMenuSaysSoAndLeavesTheLevelPaused) {
  // A menu scene that cannot be built stands for a menu that cannot be loaded.
  engine_->sceneManager().SetSceneSource("MainMenu", {{"objects", {{{"name", "Menu"}, {"components", {{{"type", "NoSuchMenuComponent"}}}}}}}});
  StartLevel();
  OpenPause();
  Overlay()->BackToMenu();
  Frames(2);
  EXPECT_TRUE(engine_->log().Contains("the main menu (scene \"MainMenu\") cannot be loaded, so the level stays paused"));
  EXPECT_TRUE(Paused());
  // A failed move must leave the pause as it was: overlay up, clock stopped, checkpoint record and
  // music still there.
  EXPECT_EQ(engine_->time().timeScale, 0);
  EXPECT_NE(engine_->Find("CheckPointData"), nullptr);
  EXPECT_NE(engine_->FindObjectOfType<BGMManager>(), nullptr);
  EXPECT_EQ(PlayerData::Instance->FetchWorldDataByID("test"), nullptr);  // nothing recorded for a move that did not happen
}

// Stands in for a run-ending overlay's controller where that type is not built yet.
struct RunEndStandIn : Component {};

TEST_F(PauseOverlay, OverlayStartingOverARunEndingOverlayRemovesItselfAndKeepsTimeStopped) {
  for (const char* overlay : {"GameOverManager", "GameClearManager"}) {
    SCOPED_TRACE(overlay);
    if (!engine_->registry().Find(overlay)) engine_->registry().Register<RunEndStandIn>(overlay);
    StartLevel();
    const TypeInfo* type = engine_->registry().Find(overlay);
    ASSERT_NE(type, nullptr);
    engine_->sceneManager().SetSceneSource("Over", {{"objects", {{{"name", "Over"}, {"components", {{{"type", overlay}}}}}}}});
    // The run-ending overlay must be up before Pause() is called, since the pause overlay looks
    // for it as it starts.
    ASSERT_TRUE(engine_->sceneManager().LoadNow("Over", LoadSceneMode::Additive).ok());
    Manager()->Pause();
    // One frame more than OpenPause() takes, so that the overlay can load, start and then unload
    // itself.
    Frames(3);
    EXPECT_FALSE(Paused());
    // Closing this way must not restart the clock as a resume would, because the run has ended.
    EXPECT_EQ(engine_->time().timeScale, 0);
  }
}

}  // namespace
}  // namespace orv::test
