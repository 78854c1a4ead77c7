// The hero's hits, shield and death on the real hero template in a small level.
#include <gtest/gtest.h>

#include "game/data/gpgs_ids.h"
#include "game/hero/hero_controller.h"
#include "game/level/camera_controller.h"
#include "hero_fixture.h"
#include "platform/animation/animator.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/storage_service.h"

namespace orv::test {
namespace {

class HeroDamage : public HeroTest {
 protected:
  Animator* CameraAnim() { return engine_->Find("GamePlayCamera")->GetComponent<Animator>(); }
  bool IsDyingAnim() { return HeroC()->anim->GetBool("isDead"); }
};

// Every cause of a hit, with and without a raised shield, in and out of the shadow form. The shadow form
// changes nothing about a hit that arrives: what it keeps away is a matter of layers, not of the rules.
TEST_F(HeroDamage, EachCauseKillsOrBreaksTheShield) {
  struct Row {
    const char* cause;
    bool shield;
    bool dies;
    bool deathSound;  // "dead", the death animation and the camera shake come together
  };
  const Row rows[] = {
      {"enemy", false, true, true},   {"enemy", true, false, false}, {"spike", false, true, true},
      {"spike", true, false, false},  {"hole", false, true, false},  {"hole", true, true, false},
      {"lava", false, true, false},   {"lava", true, false, false},  {"", false, true, false},
  };
  for (const Row& r : rows) {
    for (bool shadowed : {false, true}) {
      SCOPED_TRACE(std::string(r.cause) + (r.shield ? " shielded" : " bare") + (shadowed ? " in shadow" : ""));
      LoadLevel();
      HeroController& hero = *HeroC();
      if (r.shield) hero.CreateBarrier();
      if (shadowed) hero.PickPower("shadow");
      const int vibrations = device().vibrations;
      const size_t mark = engine_->GetSystem<AudioSystem>()->Mark();

      hero.TakeHit(r.cause);
      Frames(1);

      auto* audio = engine_->GetSystem<AudioSystem>();
      EXPECT_EQ(hero.isDead, r.dies);
      EXPECT_EQ(audio->WasPlayed("dead", mark), r.deathSound);
      EXPECT_EQ(IsDyingAnim(), r.deathSound);
      EXPECT_EQ(CameraAnim()->currentStateName(), r.deathSound ? "shake" : "still");
      const bool broke = r.shield && !r.dies;
      EXPECT_EQ(audio->WasPlayed("barrier_break", mark), broke);
      EXPECT_EQ(device().vibrations - vibrations, broke ? 1 : 0);
      // A pit kills through the shield, which stays on the hero until the hero goes.
      EXPECT_EQ(hero.isBarrierActive, r.shield && r.dies);
      EXPECT_EQ(static_cast<bool>(hero.tempBarrier), r.shield && r.dies);
      EXPECT_EQ(hero.isShadowed, broke || shadowed);
      EXPECT_EQ(engine_->sceneManager().IsLoaded("GameOver"), r.dies);
    }
  }
}

TEST_F(HeroDamage, AShieldTakesExactlyOneHit) {
  LoadLevel();
  HeroController& hero = *HeroC();
  hero.CreateBarrier();
  ASSERT_TRUE(hero.tempBarrier);
  EXPECT_TRUE(hero.tempBarrier->transform().IsChildOf(hero.transform()));
  hero.CreateBarrier();  // already up: no second bubble
  int bubbles = 0;
  for (Transform* c : hero.transform().children()) bubbles += c->gameObject().name() == hero.tempBarrier->name();
  EXPECT_EQ(bubbles, 1);

  hero.TakeHit("enemy");
  Frames(1);
  EXPECT_FALSE(hero.isDead);
  EXPECT_FALSE(hero.tempBarrier);
  // The break effects: the shards stay where the shield broke, the ring goes with the hero; both 2 s.
  GameObject* shards = engine_->Find("BarrierBreak");
  GameObject* ring = engine_->Find("BarrierBlast");
  ASSERT_TRUE(shards && ring);
  EXPECT_FALSE(shards->transform().parent());
  EXPECT_TRUE(ring->transform().IsChildOf(hero.transform()));

  hero.TakeHit("enemy");
  Frames(1);
  EXPECT_TRUE(hero.isDead);
  Seconds(2.0f);
  EXPECT_FALSE(engine_->Find("BarrierBreak"));
}

// Runs the death inside a frame, as an enemy's contact would.
struct Killer : Component {
  Ref<HeroController> hero;
  std::string cause = "enemy";
  void Update() override {
    if (hero) hero->TakeHit(cause);
    hero.Reset();
  }
};

TEST_F(HeroDamage, DeathCountsBothAchievementsOpensGameOverAtOnceAndRemovesTheHeroAfterThreeSeconds) {
  LoadLevel();
  HeroController& hero = *HeroC();
  Ref<GameObject> heroObject(hero.gameObject());
  hero.PickPower("lightball");
  hero.PickPower("blast");  // both held visuals are on the hero now
  Ref<GameObject> aura = hero.tempLightBallSurround;
  Ref<ParticleSystem> glow = hero.tempPowerBlastLightParticle;
  ASSERT_TRUE(aura && glow);
  const int giveUp = AchievementSteps(GPGSIds::achievement_dont_give_up);
  const int addict = AchievementSteps(GPGSIds::achievement_dead_addict);

  engine_->CreateObject("Killer").AddComponent<Killer>().hero.Reset(&hero);
  Frames(1);
  const float diedAt = GameSeconds();
  EXPECT_TRUE(engine_->sceneManager().IsLoaded("GameOver"));  // in the frame of the death
  EXPECT_TRUE(heroObject);
  EXPECT_FALSE(aura);
  EXPECT_FALSE(glow);
  Frames(1);
  EXPECT_EQ(hero.anim->currentStateName(), "dead");
  EXPECT_TRUE(engine_->Find("DeathBurst"));  // the death animation lets the burst go

  EXPECT_EQ(AchievementSteps(GPGSIds::achievement_dont_give_up), giveUp + 1);
  EXPECT_EQ(AchievementSteps(GPGSIds::achievement_dead_addict), addict + 1);

  while (GameSeconds() < diedAt + 2.95f) Frames(1);
  EXPECT_TRUE(heroObject);
  Seconds(0.1f);
  EXPECT_FALSE(heroObject);
}

TEST_F(HeroDamage, HitsOnADeadHeroOrOneStoppedAtTheGoalAreIgnored) {
  for (bool atGoal : {false, true}) {
    SCOPED_TRACE(atGoal ? "at the goal" : "dead");
    LoadLevel();
    HeroController& hero = *HeroC();
    if (atGoal) {
      hero.isDead = true;  // what the goal does to the hero
    } else {
      hero.TakeHit("spike");
      Frames(1);
    }
    const int giveUp = AchievementSteps(GPGSIds::achievement_dont_give_up);
    const size_t mark = engine_->GetSystem<AudioSystem>()->Mark();
    hero.TakeHit("enemy");
    hero.TakeHit("hole");
    Frames(1);
    EXPECT_EQ(AchievementSteps(GPGSIds::achievement_dont_give_up), giveUp);
    EXPECT_FALSE(engine_->GetSystem<AudioSystem>()->WasPlayed("dead", mark));
    EXPECT_EQ(engine_->sceneManager().IsLoaded("GameOver"), !atGoal);
  }
}

TEST_F(HeroDamage, AHeroRunningIntoAnEnemyInShadowFormPassesThrough) {
  // The enemy kills on contact with the hero's body; layer 13 does not touch the enemies' layer 9.
  struct Harmful : RecordingEnemy {
    void OnTriggerEnter2D(Collider2D& other) override {
      if (other.gameObject().CompareTag("Hero"))
        if (auto* h = other.gameObject().GetComponent<HeroController>()) h->TakeHit("enemy");
    }
  };
  for (bool shadowed : {false, true}) {
    SCOPED_TRACE(shadowed ? "in shadow" : "normal");
    LoadLevel();
    HeroController& hero = *HeroC();
    const float x = hero.transform().position().x;
    GameObject& foe = engine_->CreateObject("Foe");
    foe.SetTag("Enemy");
    foe.SetLayer(9);
    foe.transform().SetPosition({x + 8, hero.transform().position().y, 0});
    foe.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    foe.AddComponent<BoxCollider2D>().isTrigger = true;
    foe.AddComponent<Harmful>();
    StartRun();
    if (shadowed) hero.PickPower("shadow");
    Seconds(1.2f);
    if (shadowed) { EXPECT_GT(hero.transform().position().x, x + 9); }
    EXPECT_EQ(hero.isDead, !shadowed);
  }
}

}  // namespace
}  // namespace orv::test
