// The hero's action, powers and shadow form, and the three things that hit: the sword's area, the light
// ball and the blast. On the real hero template in a small level, with enemies that record their hits.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include <set>

#include "game/hero/hero_attack_area.h"
#include "game/hero/hero_controller.h"
#include "game/hero/power_blast.h"
#include "game/hero/shadow_ball.h"
#include "hero_fixture.h"
#include "platform/animation/animator.h"
#include "platform/physics/physics_world.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace orv::test {
namespace {

class HeroAttacks : public HeroTest {
 protected:
  HeroController& Hero0() { return *HeroC(); }
  Vec3 HeroAt() { return HeroC()->transform().position(); }
  size_t Mark() { return engine_->GetSystem<AudioSystem>()->Mark(); }
  bool Played(const std::string& name, size_t mark) { return engine_->GetSystem<AudioSystem>()->WasPlayed(name, mark); }
  // Every object under the hero named `name`.
  int ChildrenNamed(const std::string& name) {
    int n = 0;
    for (Transform* c : HeroC()->transform().children()) n += c->gameObject().name() == name;
    return n;
  }
  // Whether the hero looks and collides as its shadow.
  bool LooksShadowed() {
    HeroController& h = *HeroC();
    const int shadowLayer = PhysicsLayer(*engine_, HeroController::kShadowLayer);
    EXPECT_GE(shadowLayer, 0);
    bool shadow = h.gameObject().layer() == shadowLayer;
    EXPECT_EQ(shadow, h.isShadowed);
    EXPECT_EQ(shadow, h.shadowParticle->isPlaying());
    // Before the first form a sprite may still have no material of its own (the plain one).
    for (auto& s : h.sprites) {
      if (shadow) EXPECT_EQ(s->sharedMaterial(), h.shadowMaterial);
      else EXPECT_NE(s->sharedMaterial(), h.shadowMaterial);
    }
    return shadow;
  }
  Asset<Prefab> Template(const std::string& path) {
    auto p = engine_->assets().Load<Prefab>(path);
    EXPECT_TRUE(p.ok()) << p.error();
    return p.ok() ? Asset<Prefab>{path, p.value()} : Asset<Prefab>{};
  }
};

TEST_F(HeroAttacks, APressDuringTheCoolDownIsLostAndTheNextOneAfterItActs) {
  LoadLevel();
  StartRun();
  HeroController& hero = Hero0();
  // The counter starts at 0: the first live frame only starts the count.
  hero.isAction = true;
  Frames(1);
  EXPECT_EQ(Plays("slash"), 0u);
  EXPECT_FALSE(hero.isAction);
  Frames(1);
  EXPECT_EQ(Plays("slash"), 0u);  // the early press was not kept
  hero.isAction = true;
  Frames(1);
  EXPECT_EQ(Plays("slash"), 1u);

  Seconds(0.12f);
  hero.isAction = true;
  Frames(1);
  EXPECT_FALSE(hero.isAction);
  Seconds(0.5f);
  EXPECT_EQ(Plays("slash"), 1u);  // lost, not delayed

  // Ready again once 0.25 s and at most one frame have passed since the last action.
  engine_->input().Press(Control::Action);
  Frames(1);
  EXPECT_EQ(Plays("slash"), 2u);
  const float slashedAt = GameSeconds();
  for (int i = 0; Plays("slash") == 2u && i < 60; ++i) {
    hero.isAction = true;
    Frames(1);
  }
  EXPECT_GE(GameSeconds() - slashedAt, hero.attackDelay);
  EXPECT_LE(GameSeconds() - slashedAt, hero.attackDelay + 2.0f / 60);
}

TEST_F(HeroAttacks, TheSwordHitsWhatIsInFrontWithinItsReachOnce) {
  LoadLevel();
  const Vec3 at = HeroAt();
  // Three in a row ahead of the running hero; it swings when the first is 1.1 units ahead, and again
  // at the third. The second, 4.5 units past the first, is out of reach of the first swing.
  RecordingEnemy& first = AddEnemy("Enemy", at.x + 6, at.y);
  RecordingEnemy& second = AddEnemy("Boss", at.x + 10.5f, at.y);
  RecordingEnemy& third = AddEnemy("Boss", at.x + 16, at.y);
  StartRun();
  auto swingAt = [&](float x) {
    while (HeroAt().x < x - 1.1f) Frames(1);
    const size_t mark = Mark();
    Hero0().Slash();
    EXPECT_TRUE(Played("slash", mark));
    return mark;
  };
  const size_t mark = swingAt(at.x + 6);
  Seconds(0.3f);
  EXPECT_TRUE(Played("hit", mark));
  EXPECT_EQ(first.hits, 1);
  EXPECT_EQ(second.hits, 0);
  EXPECT_EQ(first.deaths, 0);
  EXPECT_FALSE(engine_->Find("AttackArea"));  // out of play between swings

  const size_t quiet = Mark();
  while (HeroAt().x < at.x + 12) Frames(1);
  EXPECT_EQ(second.hits, 0);  // running past without a swing hits nothing
  EXPECT_FALSE(Played("hit", quiet));
  swingAt(at.x + 16);
  Seconds(0.3f);
  EXPECT_EQ(third.hits, 1);
  EXPECT_EQ(first.hits, 1);
}

TEST_F(HeroAttacks, TheSwordAreaHitsEnemiesAndBossesWithAFlashWhereItShould) {
  LoadLevel();
  GameObject& areaObject = engine_->CreateObject("Area");
  auto& area = areaObject.AddComponent<HeroAttackArea>();
  GameObject& point = engine_->CreateObject("Point");
  point.transform().SetPosition({3, 4, 0});
  struct Row {
    const char* tag;
    bool withEffect, withPosition, hits;
  };
  const Row rows[] = {{"Enemy", true, true, true},  {"Boss", true, false, true}, {"Enemy", false, true, true},
                      {"Hero", true, true, false},  {"Obstracle", true, false, false}, {"Untagged", true, true, false}};
  std::set<float> angles, scales;
  for (int round = 0; round < 8; ++round) {
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.tag) + (r.withEffect ? " flash" : "") + (r.withPosition ? " at point" : ""));
      area.hitEffect = r.withEffect ? Template("Prefabs/Effects/HeroHitFlash") : Asset<Prefab>{};
      area.hitPosition.Reset(r.withPosition ? &point : nullptr);
      RecordingEnemy& foe = AddEnemy(r.tag, -7, 2);
      const size_t mark = Mark();
      area.OnTriggerEnter2D(*foe.GetComponent<BoxCollider2D>());
      EXPECT_EQ(foe.hits, r.hits ? 1 : 0);
      EXPECT_EQ(Played("hit", mark), r.hits);
      GameObject* flash = engine_->Find("HeroHitFlash");
      ASSERT_EQ(flash != nullptr, r.hits && r.withEffect);
      if (flash) {
        EXPECT_EQ(flash->transform().position(), r.withPosition ? (Vec3{3, 4, 0}) : (Vec3{-7, 2, 0}));
        const float angle = flash->transform().rotation();
        const Vec3 scale = flash->transform().localScale();
        EXPECT_GE(angle, -50.0f);
        EXPECT_LE(angle, 20.0f);
        EXPECT_GE(scale.x, 1.5f);
        EXPECT_LE(scale.x, 2.5f);
        EXPECT_EQ(scale.y, scale.x);
        EXPECT_EQ(scale.z, 0.0f);
        angles.insert(angle);
        scales.insert(scale.x);
        Ref<GameObject> kept(flash);
        Seconds(0.7f);
        EXPECT_TRUE(kept);
        Seconds(0.1f);
        EXPECT_FALSE(kept);
      }
      engine_->Destroy(&foe.gameObject());
      Frames(1);
    }
  }
  EXPECT_GT(angles.size(), 1u);  // drawn, not fixed
  EXPECT_GT(scales.size(), 1u);
  // Uniform over the floats, not whole degrees only.
  EXPECT_TRUE(std::any_of(angles.begin(), angles.end(), [](float a) { return a != std::round(a); }));
}

TEST_F(HeroAttacks, TheLightBallLeavesFromTheAuraFliesOnThroughEnemiesAndExpires) {
  LoadLevel();
  HeroController& hero = Hero0();
  hero.PickPower("lightball");
  hero.PickPower("lightball");  // already held: changes nothing
  EXPECT_EQ(hero.powerUp, "lightball");
  ASSERT_TRUE(hero.tempLightBallSurround);
  EXPECT_EQ(ChildrenNamed(hero.tempLightBallSurround->name()), 1);
  Ref<GameObject> aura = hero.tempLightBallSurround;
  const Vec3 from = aura->transform().position();
  RecordingEnemy& first = AddEnemy("Enemy", from.x + 5, from.y);
  RecordingEnemy& boss = AddEnemy("Boss", from.x + 10, from.y, 2);
  RecordingEnemy& prop = AddEnemy("Untagged", from.x + 14, from.y);
  Frames(1);

  hero.readyAction = true;
  const size_t mark = Mark();
  hero.Action();
  EXPECT_TRUE(Played("power_lightball", mark));
  EXPECT_TRUE(hero.powerUp.empty());
  EXPECT_FALSE(hero.readyAction);
  GameObject* ball = engine_->Find("LightBall");
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->transform().position(), from);
  EXPECT_FALSE(ball->transform().parent());
  Ref<GameObject> ballRef(ball);
  Frames(1);
  EXPECT_FALSE(aura);
  ASSERT_TRUE(ballRef);
  auto* shot = ball->GetComponent<ShadowBall>();
  ASSERT_TRUE(shot->tempShootParticle);
  Ref<GameObject> muzzle = shot->tempShootParticle;
  const float shotAt = GameSeconds();

  while (GameSeconds() < shotAt + 0.9f) Frames(1);
  ASSERT_TRUE(ballRef);
  EXPECT_NEAR(ballRef->transform().position().x - from.x, 24 * (GameSeconds() - shotAt), 0.6f);
  EXPECT_EQ(first.hits, 1);
  EXPECT_EQ(boss.hits, 1);
  EXPECT_EQ(prop.hits, 0);
  EXPECT_EQ(first.deaths + boss.deaths, 0);
  Seconds(0.15f);
  EXPECT_FALSE(ballRef);  // its second is up
  EXPECT_TRUE(muzzle);
  Seconds(1.0f);
  EXPECT_FALSE(muzzle);

  // With the power spent, the next action is a slash.
  hero.readyAction = true;
  const size_t slashMark = Mark();
  hero.Action();
  EXPECT_TRUE(Played("slash", slashMark));
  EXPECT_FALSE(Played("power_lightball", slashMark));
}

TEST_F(HeroAttacks, TheBlastGoesWithTheHeroKillsEnemiesHitsBossesAndBreaksObstacles) {
  LoadLevel();
  HeroController& hero = Hero0();
  hero.PickPower("blast");
  ASSERT_TRUE(hero.tempPowerBlastLightParticle);
  Ref<ParticleSystem> glow = hero.tempPowerBlastLightParticle;
  EXPECT_TRUE(glow->isPlaying());
  EXPECT_TRUE(glow->transform().IsChildOf(hero.transform()));
  const Vec3 at = HeroAt();
  RecordingEnemy& foe = AddEnemy("Enemy", at.x + 1.5f, at.y);
  RecordingEnemy& boss = AddEnemy("Boss", at.x - 1.5f, at.y + 1);
  RecordingEnemy& wall = AddEnemy("Obstracle", at.x + 1, at.y + 1.5f);
  RecordingEnemy& prop = AddEnemy("Untagged", at.x, at.y + 1);
  RecordingEnemy& ahead = AddEnemy("Enemy", at.x + 9, at.y);
  Ref<GameObject> wallObject(wall.gameObject()), propObject(prop.gameObject());
  Frames(1);

  hero.readyAction = true;
  const size_t mark = Mark();
  hero.Action();
  EXPECT_TRUE(Played("power_blast", mark));
  EXPECT_TRUE(hero.powerUp.empty());
  GameObject* blast = engine_->Find("PowerBlast");
  ASSERT_TRUE(blast);
  EXPECT_TRUE(blast->transform().IsChildOf(hero.transform()));
  Ref<GameObject> blastRef(blast);
  EXPECT_FALSE(glow->isPlaying());
  Frames(3);
  EXPECT_EQ(foe.deaths, 1);
  EXPECT_EQ(foe.hits, 0);
  EXPECT_EQ(boss.hits, 1);
  EXPECT_EQ(boss.deaths, 0);
  EXPECT_FALSE(wallObject);
  EXPECT_TRUE(propObject);
  EXPECT_EQ(prop.hits + prop.deaths, 0);
  EXPECT_FALSE(Played("hit", mark));
  EXPECT_EQ(ahead.deaths, 0);

  // Running on, the blast meets the enemy ahead; it is gone 2 s after it started.
  StartRun();
  const float startedAt = GameSeconds();
  while (GameSeconds() < startedAt + 1.9f) Frames(1);
  EXPECT_EQ(ahead.deaths, 1);
  ASSERT_TRUE(blastRef);
  EXPECT_NEAR(blastRef->transform().position().x, HeroAt().x, 1e-3);
  Seconds(0.2f);
  EXPECT_FALSE(blastRef);
  EXPECT_FALSE(glow);  // stopped at the blast, removed 2 s later
}

// A held power whose visual never came (its template is missing) still fires, from the hero.
TEST_F(HeroAttacks, AHeldPowerWithoutItsVisualStillFiresFromTheHero) {
  LoadLevel();
  HeroController& hero = Hero0();
  hero.lightBallSurround = {};
  hero.powerBlastLightParticle = {};
  hero.PickPower("lightball");
  EXPECT_EQ(hero.powerUp, "lightball");
  EXPECT_FALSE(hero.tempLightBallSurround);
  hero.readyAction = true;
  hero.Action();
  GameObject* ball = engine_->Find("LightBall");
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->transform().position(), HeroAt());
  hero.PickPower("blast");
  EXPECT_FALSE(hero.tempPowerBlastLightParticle);
  hero.readyAction = true;
  hero.Action();
  EXPECT_TRUE(engine_->Find("PowerBlast"));
  EXPECT_TRUE(hero.powerUp.empty());
  hero.TakeHit("hole");  // and the death finds no visual to remove
  Frames(1);
  EXPECT_TRUE(hero.isDead);
}

TEST_F(HeroAttacks, APowerTakenOverAnotherReplacesItButLeavesItsVisualOnTheHero) {
  LoadLevel();
  HeroController& hero = Hero0();
  hero.PickPower("lightball");
  const std::string aura = hero.tempLightBallSurround->name();
  hero.PickPower("blast");
  EXPECT_EQ(hero.powerUp, "blast");
  EXPECT_TRUE(hero.tempLightBallSurround);
  hero.readyAction = true;
  hero.Action();
  Frames(1);
  EXPECT_TRUE(engine_->Find("PowerBlast"));
  EXPECT_FALSE(engine_->Find("LightBall"));
  EXPECT_EQ(ChildrenNamed(aura), 1);
  hero.PickPower("lightball");  // a second aura beside the first
  EXPECT_EQ(ChildrenNamed(aura), 2);
  hero.PickPower("fireball");
  EXPECT_EQ(hero.powerUp, "lightball");
}

TEST_F(HeroAttacks, TheShadowFormLastsItsTimeAndOverlappingFormsEndAsTheFirstToFinishSays) {
  LoadLevel();
  HeroController& hero = Hero0();
  ASSERT_TRUE(hero.shadowParticle);
  ASSERT_FALSE(hero.sprites.empty());
  EXPECT_FALSE(LooksShadowed());

  // A pickup: 3 s.
  float t0 = GameSeconds();
  hero.PickPower("shadow");
  EXPECT_TRUE(LooksShadowed());
  EXPECT_TRUE(hero.powerUp.empty());
  while (GameSeconds() < t0 + 2.95f) Frames(1);
  EXPECT_TRUE(LooksShadowed());
  Seconds(0.1f);
  EXPECT_FALSE(LooksShadowed());
  EXPECT_EQ(hero.sprites[0]->sharedMaterial(), hero.defaultMaterial);

  // A second pickup 2 s in restarts it with a full 3 s.
  t0 = GameSeconds();
  hero.PickPower("shadow");
  Seconds(2.0f);
  hero.PickPower("shadow");
  while (GameSeconds() < t0 + 4.95f) Frames(1);
  EXPECT_TRUE(LooksShadowed());
  Seconds(0.1f);
  EXPECT_FALSE(LooksShadowed());

  // A shield breaking 1 s into a pickup's form ends it 1.25 s later; the pickup's end comes unseen.
  hero.CreateBarrier();
  t0 = GameSeconds();
  hero.PickPower("shadow");
  Seconds(1.0f);
  hero.TakeHit("enemy");
  while (GameSeconds() < t0 + 2.2f) Frames(1);
  EXPECT_TRUE(LooksShadowed());
  Seconds(0.1f);
  EXPECT_FALSE(LooksShadowed());
  Seconds(1.0f);
  EXPECT_FALSE(LooksShadowed());
  EXPECT_FALSE(hero.isDead);
}

TEST_F(HeroAttacks, TheShadowFormWaitsInGameTimeSoAPauseHoldsIt) {
  LoadLevel();
  HeroController& hero = Hero0();
  hero.PickPower("shadow");
  Seconds(1.0f);
  const float keep = engine_->time().timeScale;
  engine_->time().timeScale = 0;
  Frames(300);
  EXPECT_TRUE(LooksShadowed());
  engine_->time().timeScale = keep;
  Seconds(2.1f);
  EXPECT_FALSE(LooksShadowed());
}

}  // namespace
}  // namespace orv::test
