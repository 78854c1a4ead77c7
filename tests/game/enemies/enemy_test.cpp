// The enemy base and the robomb: how each attack kills (particle, achievements, layer, removal), the
// slow death of bosses, the boss's death slow motion, and the contact rules with the hero's body.
#include <gtest/gtest.h>

#include "support/hero_double.h"
#include "enemy_fixture.h"
#include "game/enemies/enemy.h"
#include "game/enemies/robomb.h"
#include "game/level/game_play_manager.h"
#include "platform/physics/physics_world.h"

namespace orv::test {
namespace {

constexpr const char* kHit = "Prefabs/Effects/EnemyHit";

class Enemies : public EnemyTest {
 protected:
  Enemy* Foe() {
    GameObject* o = engine_->Find("Foe");
    return o ? o->GetComponent<Enemy>() : nullptr;
  }
  // The layer the shipped physics settings give dying enemies.
  int DyingLayer() {
    const int layer = PhysicsLayer(*engine_, Enemy::kDyingLayer);
    EXPECT_GE(layer, 0);
    return layer;
  }
};

TEST_F(Enemies, EachAttackKillsWithTheRightParticleAndCountsBothAchievements) {
  // The sword and the light ball call TakeHit; the blast calls Dead on a common enemy.
  struct Case {
    const char* type;
    bool byBlast;
    int particles;
  };
  const Case cases[] = {
      {"Enemy", false, 1},   // the base shows its particle on a hit ...
      {"Enemy", true, 0},    // ... and none when the blast kills it
      {"Robomb", false, 1},  // a robomb shows it once, however it dies
      {"Robomb", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.byBlast ? " by the blast" : " by a hit"));
    Fresh();
    LoadLevel({EnemyAt(c.type, 30, -2, {{"hitParticle", kHit}})});
    Ref<GameObject> foe(engine_->Find("Foe"));
    Enemy* enemy = Foe();
    ASSERT_NE(enemy, nullptr);
    c.byBlast ? enemy->Dead() : enemy->TakeHit();
    EXPECT_TRUE(enemy->isDead);
    EXPECT_EQ(foe->layer(), DyingLayer());
    EXPECT_EQ(Count("EnemyHit"), c.particles);
    Frames(1);
    EXPECT_FALSE(foe) << "a quick death removes the enemy at the end of the frame";
    EXPECT_EQ(Steps(GPGSIds::achievement_shadow_slayer), 1);
    EXPECT_EQ(Steps(GPGSIds::achievement_shadow_slaughter), 1);
    if (c.particles == 0) continue;
    GameObject* effect = engine_->Find("EnemyHit");
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->transform().position().x, 30, 1e-4);
    EXPECT_NEAR(effect->transform().position().y, -2, 1e-4);
    Ref<GameObject> held(effect);
    GameSeconds(1.9);
    EXPECT_TRUE(held);
    GameSeconds(0.2);
    EXPECT_FALSE(held) << "the particle lives 2 game seconds";
  }
}

TEST_F(Enemies, WithoutAParticleAHitStillKills) {
  LoadLevel({EnemyAt("Robomb", 30, -2)});
  Ref<GameObject> foe(engine_->Find("Foe"));
  Foe()->TakeHit();
  Frames(1);
  EXPECT_FALSE(foe);
  EXPECT_EQ(Steps(GPGSIds::achievement_shadow_slayer), 1);
}

TEST_F(Enemies, SlowDeathLeavesFiveSecondsOnTheDyingLayerAndCountsNothing) {
  LoadLevel({EnemyAt("Enemy", 30, -2, {{"hitParticle", kHit}})});
  Ref<GameObject> foe(engine_->Find("Foe"));
  Foe()->SlowDead();
  EXPECT_TRUE(Foe()->isDead);
  EXPECT_EQ(foe->layer(), DyingLayer());
  EXPECT_EQ(Count("EnemyHit"), 0);
  GameSeconds(4.9);
  EXPECT_TRUE(foe);
  GameSeconds(0.2);
  EXPECT_FALSE(foe);
  EXPECT_EQ(Steps(GPGSIds::achievement_shadow_slayer), 0);
  EXPECT_EQ(Steps(GPGSIds::achievement_shadow_slaughter), 0);
}

TEST_F(Enemies, BossDeathSlowsTheGameForNearlyHalfAGameSecondThenGivesTheLevelsScaleBack) {
  // A level whose own scale is not the default, so the scale given back is seen to be the level's.
  auto level = SmallLevel({EnemyAt("Enemy", 30, -2)});
  for (auto& o : level["objects"])
    if (o["name"] == "GamePlayManager") o["components"][0]["timeScale"] = 0.8;
  Load("level", level);
  Frames(2);
  ASSERT_FLOAT_EQ(engine_->time().timeScale, 0.8f);

  Foe()->BossDeath();
  EXPECT_FLOAT_EQ(engine_->time().timeScale, Enemy::kBossSlowMotionScale);
  const double start = engine_->time().time;
  GameSeconds(0.4);
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 0.5f);

  // Paused (the pause overlay sets the scale to 0): no game time passes, so the wait does not end.
  engine_->time().timeScale = 0;
  Frames(120);
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 0.0f);
  engine_->time().timeScale = 0.5f;

  while (engine_->time().timeScale == 0.5f && engine_->time().time - start < 2) Frames(1);
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 0.8f);
  EXPECT_NEAR(engine_->time().time - start, Enemy::kBossSlowMotionDuration, 0.5 / 60 + 1e-6);
}

TEST_F(Enemies, ABossRemovedDuringItsSlowMotionLeavesTheScaleAtHalf) {
  LoadLevel({EnemyAt("Enemy", 30, -2)});
  Ref<GameObject> foe(engine_->Find("Foe"));
  Foe()->BossDeath();
  engine_->Destroy(foe.get());
  GameSeconds(1);
  EXPECT_FALSE(foe);
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 0.5f);
}

// The hero's body runs into an enemy that is solid or a trigger area, harmful or not, the hero alive
// or dead: what the enemy sends it.
TEST_F(Enemies, ContactHurtsOnlyWhenHarmfulAndATriggerSparesADeadHero) {
  struct Case {
    bool trigger;
    bool isHarm;
    bool heroDead;
    size_t hits;
  };
  const Case cases[] = {
      {false, true, false, 1}, {true, true, false, 1},   // harmful: either contact hits
      {false, false, false, 0}, {true, false, false, 0}, // harmless: neither does
      {false, true, true, 1},                            // a collision still calls a dead hero
      {true, true, true, 0},                             // a trigger area does not
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.trigger ? "trigger" : "solid") + (c.isHarm ? ", harmful" : ", harmless") +
                 (c.heroDead ? ", dead hero" : ""));
    Fresh();
    LoadLevel({EnemyAt("Robomb", 30, 2, {{"isHarm", c.isHarm}}, c.trigger)});
    RecordingHero& hero = MakeHeroDouble(*engine_, {27, 2, 0}, {8, 0});
    hero.dead = c.heroDead;
    Frames(40);
    EXPECT_EQ(hero.hits.size(), c.hits);
    for (const auto& h : hero.hits) EXPECT_EQ(h, "enemy");
    // Harmless or not, the enemy can still be killed.
    Ref<GameObject> foe(engine_->Find("Foe"));
    ASSERT_TRUE(foe);
    Foe()->TakeHit();
    Frames(1);
    EXPECT_FALSE(foe);
  }
}

TEST_F(Enemies, OtherBodiesAndADyingEnemyDoNotHurt) {
  // A body not tagged "Hero" is never sent a hit.
  LoadLevel({EnemyAt("Robomb", 30, 2, {}, true)});
  RecordingHero& other = MakeHeroDouble(*engine_, {27, 2, 0}, {8, 0}, "Untagged");
  Frames(40);
  EXPECT_TRUE(other.hits.empty());

  // A slowly dying boss is on layer 10, which touches only the ground: the hero passes through.
  Fresh();
  LoadLevel({EnemyAt("Enemy", 30, 2, {}, true)});
  Foe()->SlowDead();
  RecordingHero& hero = MakeHeroDouble(*engine_, {27, 2, 0}, {8, 0});
  Frames(40);
  EXPECT_GT(hero.transform().position().x, 31) << "the hero ran past the dying enemy";
  EXPECT_TRUE(hero.hits.empty());
}

TEST_F(Enemies, ARobombKillsTheRunningHeroUnlessAShieldTakesTheHit) {
  for (bool shielded : {false, true}) {
    SCOPED_TRACE(shielded ? "shielded" : "unshielded");
    Fresh();
    engine_->sceneManager().SetSceneSource("GameOver", {{"objects", {{{"name", "GameOverMarker"}}}}});
    LoadLevel({EnemyAt("Robomb", 4, -3.1f, {}, true)});
    Frames(30);  // the hero lands
    if (shielded) HeroC()->CreateBarrier();
    StartRun();
    Frames(90);
    EXPECT_EQ(HeroC()->isDead, !shielded);
    EXPECT_FALSE(HeroC()->isBarrierActive);
    EXPECT_NE(engine_->Find("Foe"), nullptr) << "touching a robomb does not kill it";
    if (shielded) { EXPECT_GT(Hero()->transform().position().x, 6) << "the shadow form carried the hero through"; }
  }
}

}  // namespace
}  // namespace orv::test
