// The death's replay on the game-over overlay, in the real forest: it plays what the attempt kept,
// ends early on back or by itself, and leaves everything as it found it: the overlay (with the
// checkpoint's button set), the camera, the record, the checkpoint and the time scale.
#include <gtest/gtest.h>

#include "../level/level_fixture.h"
#include "game/data/player_data.h"
#include "game/flow/death_replay.h"
#include "game/flow/run_ghost.h"
#include "game/level/check_point_data.h"
#include "game/level/hero_hook.h"
#include "platform/scene/camera.h"
#include "platform/storage/storage_service.h"
#include "support/engine_fixture.h"

namespace orv::test {
namespace {

class DeathReplayTest : public LevelTest {
 protected:
  DeathReplayTest() {
    auto storage = StorageService::Open(data_.path(), engine_->assets().root(), &engine_->log());
    EXPECT_TRUE(storage.ok()) << storage.error();
    engine_->AddSystem(std::move(storage).value());
  }
  // Into the forest with a record and a checkpoint passed, run onto the thorns at x 159.
  void DieOnTheThorns() {
    engine_->sceneManager().LoadScene("forest");
    Frames(2);
    engine_->CreateObject("PlayerData").AddComponent<PlayerData>();
    Frames(1);
    PlayerData::Instance->heart = 2;
    StartRun();
    Frames(30);
    Hero()->transform().SetPosition({128, -2.735f, 0});
    auto* record = engine_->Find("CheckPointData")->GetComponent<CheckPointData>();
    record->isCheckPointed = true;
    record->lastCheckPointHeroPos = {100, -2.7f, 0};
    for (int i = 0; i < 300 && !engine_->sceneManager().IsLoaded("GameOver"); ++i) Frames(1);
    Frames(2);
    ASSERT_TRUE(HeroC()->isDead);
    ASSERT_NE(Replay(), nullptr);
  }
  DeathReplay* Replay() { return engine_->FindObjectOfType<DeathReplay>(); }
  Vec3 CameraAt() { return Camera::Main(*engine_)->transform().position(); }
  TempDir data_;
};

TEST_F(DeathReplayTest, PlaysTheKeptSecondsAndGivesEverythingBackAsItWas) {
  DieOnTheThorns();
  ASSERT_EQ(HeroC()->killerName, "thorns");
  const float scale = engine_->time().timeScale;
  const int hearts = PlayerData::Instance->heart;
  const auto worlds = PlayerData::Instance->worldsData;
  auto* record = engine_->Find("CheckPointData")->GetComponent<CheckPointData>();
  const Vec3 checkpoint = record->lastCheckPointHeroPos;
  const Vec3 camera = CameraAt();
  ASSERT_NE(engine_->Find("ButtonSetCheckPoint"), nullptr);
  ASSERT_EQ(engine_->Find("ButtonSetNoCheckPoint"), nullptr);

  Replay()->Watch();
  Frames(1);
  EXPECT_TRUE(Replay()->isPlaying);
  EXPECT_EQ(Replay()->killerName, "thorns");
  EXPECT_EQ(engine_->Find("GameOverCanvas"), nullptr);
  const Vec3 early = CameraAt();
  EXPECT_LT(early.x, camera.x - 10);  // seconds before, the view was far back along the course
  Replay()->Watch();                  // a second press while it plays changes nothing
  EXPECT_EQ(Replay()->timesWatched, 1);
  Frames(120);
  EXPECT_GT(CameraAt().x, early.x);  // it plays forward
  EXPECT_TRUE(Replay()->isPlaying);
  for (int i = 0; i < 60 * 12 && Replay()->isPlaying; ++i) Frames(1);
  EXPECT_FALSE(Replay()->isPlaying);  // over by itself

  EXPECT_EQ(CameraAt(), camera);
  EXPECT_NE(engine_->Find("ButtonSetCheckPoint"), nullptr);
  EXPECT_EQ(engine_->Find("ButtonSetNoCheckPoint"), nullptr);
  EXPECT_EQ(engine_->Find("ContactBox"), nullptr);
  EXPECT_EQ(engine_->time().timeScale, scale);
  EXPECT_EQ(PlayerData::Instance->heart, hearts);
  EXPECT_EQ(PlayerData::Instance->worldsData.size(), worlds.size());
  EXPECT_EQ(PlayerData::Instance->worldsData.at(0).progress, worlds.at(0).progress);
  EXPECT_TRUE(record->isCheckPointed);
  EXPECT_EQ(record->lastCheckPointHeroPos, checkpoint);
}

TEST_F(DeathReplayTest, BackEndsItEarlyAndStaysOnTheOverlay) {
  DieOnTheThorns();
  Replay()->Watch();
  Frames(30);
  ASSERT_TRUE(Replay()->isPlaying);
  engine_->input().Press(Control::Back);
  Frames(2);
  EXPECT_FALSE(Replay()->isPlaying);
  EXPECT_TRUE(engine_->sceneManager().IsLoaded("GameOver"));
  EXPECT_FALSE(engine_->sceneManager().IsLoaded("MainMenu"));
  EXPECT_NE(engine_->Find("GameOverCanvas"), nullptr);
  // The overlay's own back key works again afterwards.
  engine_->input().Press(Control::Back);
  Frames(3);
  EXPECT_FALSE(engine_->sceneManager().IsLoaded("GameOver"));
}

TEST(KillerName, ThePlayersWordsForWhatKilledTheHero) {
  Engine engine;
  const std::pair<const char*, const char*> cases[] = {
      {"Spikes", "thorns"},
      {"PitHole", "pit"},
      {"Robomb", "robomb"},
      {"Robomb(Clone)", "robomb"},
      {"GrimSlashWave(Clone)", "Grim's slash wave"},
      {"TombStone", "Grim's tombstone"},
      {"Witch", "the witch"},
      {"WitchWaterBulletLate(Clone)", "the witch's water bullet"},
      {"MandrakeSeed", "the mandrake's seed"},
      {"MovingGear", "gear"},
      {"SawBlade", "sawblade"},  // anything else by its own name
  };
  for (const auto& [object, shown] : cases) EXPECT_EQ(KillerNameOf(engine.CreateObject(object)), shown) << object;
}

}  // namespace
}  // namespace orv::test
