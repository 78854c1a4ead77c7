// The shy mandrake: which hits count and which kill, its speeds around the stop point, the hide run
// and its countdown, and the attack areas that react to the running boss.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "game/enemies/shy_mandrake.h"
#include "game/enemies/shy_mandrake_attack_trigger.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigid_body_2d.h"

namespace orv::test {
namespace {

// Stand-ins for the three seeds: templates whose instances the tests can count by name.
constexpr const char* kSeedA = "Prefabs/Effects/EnemyHit";
constexpr const char* kSeedB = "Prefabs/Effects/RobombBurst";
constexpr const char* kSeedC = "Prefabs/Effects/LightEssencePick";
constexpr float kStopX = 40;

// The boss standing on the ground at x: a dynamic body tagged "Boss" with a trigger box (what the
// hero strikes and the attack areas see) and a solid, frictionless foot on the dying-enemy layer,
// which touches only the ground.
nlohmann::json MandrakeAt(float x, nlohmann::json fields = nlohmann::json::object()) {
  fields["type"] = "ShyMandrake";
  fields["bossStopPoint"] = {{"ref", "stop"}};
  fields["seedSpawnPoint"] = {{"ref", "seedPoint"}};
  fields["mandrakeSeedA"] = kSeedA;
  fields["mandrakeSeedB"] = kSeedB;
  fields["mandrakeSeedC"] = kSeedC;
  fields["hitParticle"] = "Prefabs/Effects/EnemyHit";
  return {{"name", "Mandrake"}, {"tag", "Boss"}, {"layer", 9}, {"transform", {{"position", {x, -3.0, 0}}}},
          {"components", {{{"type", "Rigidbody2D"}, {"gravityScale", 3}, {"freezeRotation", true}},
                          {{"type", "BoxCollider2D"}, {"size", {0.8, 0.9}}, {"isTrigger", true}},
                          fields}},
          {"children", {{{"name", "Feet"}, {"layer", 10},
                         {"components", {{{"type", "BoxCollider2D"}, {"size", {0.6, 1.0}}, {"friction", 0}}}}},
                        {{"id", "seedPoint"}, {"name", "SeedSpawnPoint"}, {"transform", {{"position", {-0.2, -0.4, 0}}}}}}}};
}

nlohmann::json StopPoint() { return {{"id", "stop"}, {"name", "BossStopPoint"}, {"transform", {{"position", {kStopX, 0, 0}}}}}; }

// A ShyMandrakeAttackTrigger area across the course at x.
nlohmann::json AttackArea(float x, const std::string& type) {
  return {{"name", "MandrakeArea"}, {"transform", {{"position", {x, -2, 0}}}},
          {"components", {{{"type", "Rigidbody2D"}, {"bodyType", "static"}},
                          {{"type", "BoxCollider2D"}, {"size", {1, 6}}, {"isTrigger", true}},
                          {{"type", "ShyMandrakeAttackTrigger"}, {"triggerType", type}}}}};
}

class ShyMandrakes : public EnemyTest {
 protected:
  void LoadChase(nlohmann::json extra) {
    extra.push_back(StopPoint());
    LoadLevel(std::move(extra));
    Frames(30);  // it settles on the ground
  }
  ShyMandrake* Boss() {
    GameObject* o = engine_->Find("Mandrake");
    return o ? o->GetComponent<ShyMandrake>() : nullptr;
  }
  Rigidbody2D* Body() { return engine_->Find("Mandrake")->GetComponent<Rigidbody2D>(); }
  float X() { return Body()->position().x; }
  // The body's horizontal velocity after `n` more frames (physics steps run in most of them).
  float MeasuredSpeed(int n) {
    Frames(n);
    return Body()->velocity().x;
  }
  // Runs frames until `done` holds (at most `limit` frames); false when it never did.
  template <class F>
  bool RunUntil(F done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
};

TEST_F(ShyMandrakes, FiveCountedHitsKillItAndHitsWhileItRunsDoNotCount) {
  LoadChase({MandrakeAt(60)});
  Ref<GameObject> object(engine_->Find("Mandrake"));
  ShyMandrake* boss = Boss();
  ASSERT_NE(boss, nullptr);
  for (int counted = 1; counted <= 4; ++counted) {
    SCOPED_TRACE("hit " + std::to_string(counted));
    ASSERT_TRUE(boss->attackable);
    boss->TakeHit();
    EXPECT_EQ(boss->hp, 5 - counted);
    EXPECT_TRUE(boss->isRunning);
    EXPECT_FALSE(boss->attackable);
    boss->TakeHit();  // shown and running: ignored
    boss->TakeHit();
    EXPECT_EQ(boss->hp, 5 - counted);
    EXPECT_FALSE(boss->isDead);
    Frames(2);
    boss->Hiding();
    EXPECT_FALSE(boss->isRunning);
  }
  boss->TakeHit();
  EXPECT_EQ(boss->hp, 0);
  EXPECT_TRUE(boss->isDead);
  EXPECT_EQ(object->layer(), PhysicsLayer(*engine_, Enemy::kDyingLayer));
  EXPECT_EQ(Count("EnemyHit"), 0) << "a boss's death shows no hit particle";
  EXPECT_EQ(Steps(GPGSIds::achievement_shadow_slayer), 0) << "a slow death counts no achievement";
  EXPECT_EQ(Steps(GPGSIds::achievement_shadow_slaughter), 0);
  GameSeconds(4.9);
  EXPECT_TRUE(object) << "it stays 5 game seconds for its death animation";
  GameSeconds(0.2);
  EXPECT_FALSE(object);
}

TEST_F(ShyMandrakes, AHitSendsItRunningAt18UntilPastTheStopPointThenAt10) {
  LoadChase({MandrakeAt(30)});
  ShyMandrake* boss = Boss();
  EXPECT_FLOAT_EQ(Body()->velocity().x, 0) << "hidden, it stands still";
  boss->TakeHit();
  Frames(1);
  EXPECT_NEAR(MeasuredSpeed(20), 18, 1e-4f);
  EXPECT_FALSE(boss->isStopped);
  ASSERT_TRUE(RunUntil([&] { return boss->isStopped; }));
  EXPECT_GT(X(), kStopX);
  EXPECT_LT(X(), kStopX + 18.0f / 50 + 1e-4f) << "it slows in the first frame past the point";
  EXPECT_FLOAT_EQ(boss->speed, 10);
  Frames(1);
  EXPECT_NEAR(MeasuredSpeed(30), 10, 1e-4f);
}

TEST_F(ShyMandrakes, AHitThatShowsItClearsIsStoppedSoItSlowsOnlyPastThePointAgain) {
  // Struck left of the point with isStopped still set from an earlier run.
  LoadChase({MandrakeAt(30)});
  ShyMandrake* boss = Boss();
  ASSERT_NE(boss, nullptr);
  boss->isStopped = true;
  boss->TakeHit();
  EXPECT_FALSE(boss->isStopped);
  Frames(1);
  EXPECT_NEAR(MeasuredSpeed(10), 18, 1e-4f);
  ASSERT_TRUE(RunUntil([&] { return boss->isStopped; }));
  EXPECT_GT(X(), kStopX);
  // Struck again right of the point, it slows at once: it is already past it.
  boss->Hiding();
  boss->speed = 18;
  boss->TakeHit();
  EXPECT_FALSE(boss->isStopped);
  Frames(1);
  EXPECT_TRUE(boss->isStopped);
  EXPECT_FLOAT_EQ(boss->speed, 10);
}

TEST_F(ShyMandrakes, AfterAHideAreaItRunsAt18AndHidesThreeGameSecondsAndAFrameLater) {
  LoadChase({MandrakeAt(30), AttackArea(50, "hide")});
  ShyMandrake* boss = Boss();
  boss->TakeHit();
  ASSERT_TRUE(RunUntil([&] { return boss->isHideStart; }));
  const double started = engine_->time().time;  // the frame the area was entered, its countdown not yet lowered
  EXPECT_FLOAT_EQ(boss->speed, 18) << "past the stop point at 10, the hide area sends it on at full speed";
  Frames(1);
  EXPECT_NEAR(MeasuredSpeed(20), 18, 1e-4f);
  ASSERT_TRUE(RunUntil([&] { return !boss->isRunning; }));
  const double dt = engine_->time().deltaTime;
  const double took = engine_->time().time - started;
  EXPECT_GT(took, 3.0) << "the countdown ends one frame after it drops below 0";
  EXPECT_LE(took, 3.0 + dt + 1e-4);
  EXPECT_LT(boss->hideCountdown, 0);
  EXPECT_FALSE(boss->isHideStart);
  EXPECT_TRUE(boss->attackable);
  boss->TakeHit();
  EXPECT_EQ(boss->hp, 3) << "hidden again, the next hit counts";
  EXPECT_TRUE(boss->isRunning);
}

TEST_F(ShyMandrakes, TheHideCountdownWaitsWhileItIsNotRunning) {
  LoadChase({MandrakeAt(30)});
  ShyMandrake* boss = Boss();
  boss->RunAndHide();  // scene data may start a hide run while it is hidden
  EXPECT_TRUE(boss->isHideStart);
  GameSeconds(4);
  EXPECT_FLOAT_EQ(boss->hideCountdown, 3);
  EXPECT_TRUE(boss->isHideStart);
  EXPECT_FLOAT_EQ(Body()->velocity().x, 0) << "not running, nothing drives the body";
  boss->TakeHit();
  Frames(1);
  EXPECT_LT(boss->hideCountdown, 3);
  GameSeconds(3.1);
  EXPECT_FALSE(boss->isRunning) << "once running, the waiting countdown ran out";
}

TEST_F(ShyMandrakes, AttackAreasActOnTheBodyTaggedBossByTheirWordOnEveryPass) {
  struct Case {
    const char* word;
    const char* tag;
    int seedsA, seedsB, seedsC;
    bool hideRun;
  };
  const Case cases[] = {
      {"a", "Boss", 1, 0, 0, false},    {"b", "Boss", 0, 1, 0, false}, {"c", "Boss", 0, 0, 1, false},
      {"hide", "Boss", 0, 0, 0, true},  {"A", "Boss", 0, 0, 0, false},  // words are exact
      {"shoot", "Boss", 0, 0, 0, false}, {"a", "Enemy", 0, 0, 0, false}, {"hide", "Untagged", 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " on a body tagged " + c.tag);
    Fresh();
    LoadChase({MandrakeAt(30), AttackArea(10, c.word)});
    GameObject* object = engine_->Find("Mandrake");
    object->SetTag(c.tag);
    ShyMandrake* boss = Boss();
    boss->speed = 12;
    auto* area = engine_->Find("MandrakeArea")->GetComponent<ShyMandrakeAttackTrigger>();
    auto* box = object->GetComponent<BoxCollider2D>();
    area->OnTriggerEnter2D(*box);
    area->OnTriggerEnter2D(*box);  // a second pass acts again
    EXPECT_EQ(Count("EnemyHit"), 2 * c.seedsA);
    EXPECT_EQ(Count("RobombBurst"), 2 * c.seedsB);
    EXPECT_EQ(Count("LightEssencePick"), 2 * c.seedsC);
    EXPECT_EQ(boss->isHideStart, c.hideRun);
    EXPECT_FLOAT_EQ(boss->speed, c.hideRun ? 18 : 12);
    if (c.seedsA + c.seedsB + c.seedsC == 0) continue;
    // Seeds appear at the spawn point, with its rotation.
    GameObject* seed = engine_->Find(c.seedsA ? "EnemyHit" : c.seedsB ? "RobombBurst" : "LightEssencePick");
    ASSERT_NE(seed, nullptr);
    EXPECT_NEAR(seed->transform().position().x, engine_->Find("SeedSpawnPoint")->transform().position().x, 1e-4);
    EXPECT_NEAR(seed->transform().position().y, engine_->Find("SeedSpawnPoint")->transform().position().y, 1e-4);
  }
}

TEST_F(ShyMandrakes, TheRunningBossFiresTheAreasItRunsThrough) {
  LoadChase({MandrakeAt(30), AttackArea(36, "a"), AttackArea(38, "c"), AttackArea(60, "b")});
  ShyMandrake* boss = Boss();
  Frames(20);
  EXPECT_EQ(Count("EnemyHit") + Count("LightEssencePick"), 0) << "hidden and still, it passes nothing";
  boss->TakeHit();
  ASSERT_TRUE(RunUntil([&] { return X() > 39; }));
  Frames(1);
  EXPECT_EQ(Count("EnemyHit"), 1);
  EXPECT_EQ(Count("LightEssencePick"), 1);
  EXPECT_EQ(Count("RobombBurst"), 0);
}

}  // namespace
}  // namespace orv::test
