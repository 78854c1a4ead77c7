// One run of a level: spawning, progress, jumping, checkpoints across reloads, the goal.
#include <gtest/gtest.h>

#include "game/level/check_point_data.h"
#include "game/level/camera_controller.h"
#include "game/level/goal.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/graphic.h"
#include "game/level/progress.h"
#include "level_fixture.h"

namespace orv::test {
namespace {

TEST(Progress, RoundsHalvesToEvenAndIsNotClamped) {
  struct Row { float current, whole; int expected; };
  const Row rows[] = {
      {100, 100, 0},   {0, 100, 100},   {12.5f, 100, 88}, {13.5f, 100, 86}, {0.5f, 100, 100},
      {1.5f, 100, 98}, {2.5f, 100, 98}, {37.4f, 100, 63}, {-5, 100, 105},   {150, 100, -50},
      {352.5f, 705, 50},  // exactly half of the forest
  };
  for (const auto& r : rows) EXPECT_EQ(ProgressPercent(r.current, r.whole), r.expected) << r.current << "/" << r.whole;
}

class LevelRun : public LevelTest {};

// Records what the level looked like when the hero's template woke: the manager must already be
// published and the camera already placed (the manager spawns the hero after both).
struct SpawnWitness : Component {
  static inline bool managerPublished = false;
  static inline Vec3 cameraAtSpawn{};
  void Awake() override {
    managerPublished = static_cast<bool>(GamePlayManager::Instance);
    if (GameObject* c = Find("GamePlayCamera")) cameraAtSpawn = c->transform().position();
  }
};

TEST_F(LevelRun, TheManagerIsPublishedAndTheCameraPlacedBeforeTheHeroWakes) {
  engine_->registry().Register<SpawnWitness>("SpawnWitness");
  engine_->assets().RegisterLoader<Prefab>([](AssetCache& cache, const std::string& path) -> Result<std::shared_ptr<Prefab>> {
    // The real hero, with a witness added to its root.
    auto doc = cache.ReadJson("Resources/" + path + ".json");
    if (!doc.ok()) return Result<std::shared_ptr<Prefab>>::Fail(doc.error());
    auto copy = std::make_shared<nlohmann::json>(*doc.value());
    if (path == "Prefabs/Heroes/Orvalen") (*copy)["components"].push_back({{"type", "SpawnWitness"}});
    auto p = std::make_shared<Prefab>();
    p->path = path;
    p->file = "Resources/" + path + ".json";
    p->doc = copy;
    return Result<std::shared_ptr<Prefab>>::Ok(p);
  });
  auto level = SmallLevel();
  for (auto& o : level["objects"])
    if (o["name"] == "GamePlayCamera") o["transform"]["position"] = {40, 3, -10};  // placed by the spawn, not left
  Load("level", level);
  EXPECT_TRUE(SpawnWitness::managerPublished);
  EXPECT_EQ(SpawnWitness::cameraAtSpawn, (Vec3{0, 0, -10}));
}

TEST_F(LevelRun, FreshLoadSpawnsAtTheStartAndProgressReadsZero) {
  Load("level", SmallLevel());
  ASSERT_NE(Hero(), nullptr);
  EXPECT_EQ(Hero()->transform().position(), (Vec3{-5, -2.7f, 0}));
  EXPECT_EQ(engine_->Find("GamePlayCamera")->transform().position(), (Vec3{0, 0, -10}));
  Frames(1);  // Start of the manager
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 0.95f);
  EXPECT_FLOAT_EQ(Manager()->originalDistance, 100);
  EXPECT_EQ(Manager()->progress, 0);
  EXPECT_EQ(engine_->Find("ProgressText")->GetComponent<Text>()->text, "0%");
}

TEST_F(LevelRun, HeroStartsWithItsPlainAndShadowMaterialsAndSwapsItsSprites) {
  Load("level", SmallLevel());
  Frames(1);
  HeroController* hero = HeroC();
  ASSERT_TRUE(hero->defaultMaterial);
  ASSERT_TRUE(hero->shadowMaterial);
  ASSERT_FALSE(hero->sprites.empty());  // the body, the blade and the slash arc
  for (auto& s : hero->sprites) ASSERT_TRUE(s);
  hero->SetSpritesMaterial(hero->shadowMaterial);
  for (auto& s : hero->sprites) EXPECT_EQ(s->sharedMaterial(), hero->shadowMaterial);
  hero->SetSpritesMaterial(hero->defaultMaterial);
  for (auto& s : hero->sprites) EXPECT_EQ(s->sharedMaterial(), hero->defaultMaterial);
}

TEST_F(LevelRun, TwoJumpsBetweenLandingsAndAThirdIsRefused) {
  Load("level", SmallLevel());
  Frames(40);  // settle on the ground
  StartRun();
  Frames(5);
  ASSERT_TRUE(HeroC()->isGrounded);
  EXPECT_NEAR(HeroC()->body->velocity().x, 10, 1e-4);

  const size_t jumpsBefore = Plays("jump");
  Press();
  Frames(1);
  EXPECT_EQ(HeroC()->extraJump, 1);
  EXPECT_FLOAT_EQ(HeroC()->body->velocity().y, 15);
  Frames(20);  // rising, then falling
  EXPECT_FALSE(HeroC()->isGrounded);
  EXPECT_LT(HeroC()->body->velocity().y, 15);
  Press();
  Frames(1);
  EXPECT_EQ(HeroC()->extraJump, 0);
  EXPECT_FLOAT_EQ(HeroC()->body->velocity().y, 15);  // the same speed as from the ground
  Frames(5);
  const float vy = HeroC()->body->velocity().y;
  Press();
  Frames(1);
  EXPECT_EQ(HeroC()->extraJump, 0);
  EXPECT_LT(HeroC()->body->velocity().y, vy);  // no third jump: gravity goes on
  EXPECT_EQ(Plays("jump"), jumpsBefore + 2);

  // Only a landing gives the jumps back.
  for (int i = 0; i < 200 && !HeroC()->isGrounded; ++i) Frames(1);
  ASSERT_TRUE(HeroC()->isGrounded);
  EXPECT_EQ(HeroC()->extraJump, 2);
}

TEST_F(LevelRun, RequestsWhileWaitingAreCarriedOutInTheFirstLiveFrame) {
  Load("level", SmallLevel());
  Frames(40);
  HeroC()->isJump = true;  // the on-screen button, before the start
  Frames(10);
  EXPECT_TRUE(HeroC()->isJump);
  EXPECT_EQ(HeroC()->extraJump, 2);
  StartRun();
  Frames(1);
  EXPECT_FALSE(HeroC()->isJump);
  EXPECT_EQ(HeroC()->extraJump, 1);
}

TEST_F(LevelRun, CheckpointSurvivesAReloadAndPlacesHeroAndCamera) {
  Load("level", SmallLevel());
  Frames(40);
  StartRun();
  const size_t sounds = Plays("checkpoint");
  for (int i = 0; i < 300 && Hero()->transform().position().x < 23; ++i) Frames(1);
  EXPECT_EQ(Plays("checkpoint"), sounds + 1);
  auto* record = engine_->FindObjectOfType<CheckPointData>();
  ASSERT_TRUE(record->isCheckPointed);
  EXPECT_EQ(record->lastCheckPointHeroPos, (Vec3{20, -2.7f, 0}));
  EXPECT_EQ(record->lastCheckPointCameraPos, (Vec3{25, 0, -10}));
  Ref<CheckPointData> survivor(record);

  // A continue reloads the level by its own name.
  engine_->sceneManager().LoadScene("level");
  Frames(1);
  EXPECT_TRUE(survivor);
  EXPECT_EQ(Hero()->transform().position(), (Vec3{20, -2.7f, 0}));
  EXPECT_EQ(engine_->Find("GamePlayCamera")->transform().position(), (Vec3{25, 0, -10}));
  Frames(2);  // the new copy removed itself when it started
  EXPECT_EQ(engine_->FindObjectsOfType<CheckPointData>().size(), 1u);
  EXPECT_EQ(engine_->FindObjectOfType<CheckPointData>(), survivor.get());
  // The first progress shown is the checkpoint's share of the level, measured from the spawn point.
  EXPECT_EQ(Manager()->progress, 25);
  EXPECT_FLOAT_EQ(engine_->FindObjectOfType<CameraController>()->offSet.x, 5);

  // A restart resets the record first: the hero is back at the start.
  survivor->SetDefaultCheckPoint();
  engine_->sceneManager().LoadScene("level");
  Frames(1);
  EXPECT_EQ(Hero()->transform().position(), (Vec3{-5, -2.7f, 0}));
}

TEST_F(LevelRun, GoalStopsTheHeroAndAsksForTheClearOverlayAQuarterSecondLater) {
  Load("level", SmallLevel());
  Frames(40);
  StartRun();
  int frames = 0;
  while (!engine_->FindObjectOfType<Goal>()->isReached && frames++ < 1200) Frames(1);
  ASSERT_TRUE(HeroC()->isDead);
  // The hero stops within a unit of the goal: 99 or 100 of this short level's 100 units.
  EXPECT_GE(Manager()->progress, 99);
  const double reachedAt = engine_->time().time;
  while (!engine_->sceneManager().IsLoaded("GameClear") && frames++ < 1200) Frames(1);
  EXPECT_NEAR(engine_->time().time - reachedAt, 0.25, 1.0 / 60);  // game seconds
  // From the next physics step on the hero stands where it is.
  const float x = Hero()->transform().position().x;
  Frames(30);
  EXPECT_NEAR(Hero()->transform().position().x, x, 1e-3);
}

TEST_F(LevelRun, CameraFollowsAtHeightZeroAndHoldsWhenTheHeroIsDead) {
  Load("level", SmallLevel());
  Frames(40);
  StartRun();
  Frames(60);
  auto& camera = engine_->Find("GamePlayCamera")->transform();
  EXPECT_NEAR(camera.position().x - Hero()->transform().position().x, 5, 0.25);
  EXPECT_EQ(camera.position().y, 0);
  EXPECT_EQ(camera.position().z, -10);
  HeroC()->isDead = true;
  Frames(2);
  const float held = camera.position().x;
  Frames(30);
  EXPECT_EQ(camera.position().x, held);
}

}  // namespace
}  // namespace orv::test
