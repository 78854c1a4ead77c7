// The witch: her five hit points (the hurt flash on the first four, the slow death on the fifth, no
// achievement), the pattern words of her activators in their order, her bullet sets riding with the
// camera for 4 seconds, and a set's anchors with an empty slot.
#include <algorithm>

#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "game/enemies/water_bullet_set.h"
#include "game/enemies/witch.h"
#include "game/enemies/witch_pattern_activator.h"
#include "platform/animation/animator.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"

namespace orv::test {
namespace {

// The paths stand in letter order, so slot 0 is set A and slot 5 is set F. The tests lean on this
// when they call WaterBullet(0) for WitchBulletSetA and WaterBullet(1) for WitchBulletSetB.
nlohmann::json BulletSets() {
  nlohmann::json sets = nlohmann::json::array();
  for (char p : std::string("ABCDEF")) sets.push_back(std::string("Prefabs/Enemies/WitchBulletSet") + p);
  return sets;
}

// The witch at (6, -1.9) with two sprites that start on another material than the plain one, and an
// activator across the course at x 0 (the hero spawns at -5 and runs into it).
nlohmann::json WitchLevel(const std::string& word, bool witchActive = true, bool linked = true) {
  // The hit particle is filled in on purpose, so a count of zero EnemyHit objects after her death
  // cannot come from an empty field.
  nlohmann::json witch = {
      {"id", "witch"}, {"name", "Witch"}, {"tag", "Boss"}, {"layer", 9}, {"active", witchActive},
      {"transform", {{"position", {6, -1.9, 0}}}},
      {"components",
       {{{"type", "BoxCollider2D"}, {"size", {1, 1.8}}, {"isTrigger", true}},
        {{"type", "Witch"}, {"isHarm", false}, {"hitParticle", "Prefabs/Effects/EnemyHit"}, {"bulletSet", BulletSets()},
         {"sprites", {{{"ref", "cloak"}, {"component", "SpriteRenderer"}}, {{"ref", "eyes"}, {"component", "SpriteRenderer"}}}}},
        {{"type", "Animator"}, {"controller", "Animations/Witch"}}}},
      {"children",
       {{{"id", "cloak"}, {"name", "Cloak"},
         {"components", {{{"type", "SpriteRenderer"}, {"sprite", "sprites/raincity/witch_cloak"}, {"material", "Materials/Shadow"}}}}},
        {{"id", "eyes"}, {"name", "Eyes"},
         {"components", {{{"type", "SpriteRenderer"}, {"sprite", "sprites/raincity/witch_eyes"}, {"material", "Materials/Shadow"}}}}}}}};
  nlohmann::json activator = {{"type", "WitchPatternActivator"}, {"patternName", word}};
  // With linked false the field is left out altogether, so the activator's witch reference stays
  // empty although a witch is in the scene.
  if (linked) activator["witch"] = {{"ref", "witch"}, {"component", "Witch"}};
  // The box is 2 wide around x 0, so its near edge is at x -1. A hero placed at x -3 starts
  // outside it and has to run in.
  nlohmann::json area = {{"name", "Pattern"}, {"layer", 12}, {"transform", {{"position", {0, 0, 0}}}},
                         {"components", {{{"type", "Rigidbody2D"}, {"bodyType", "static"}},
                                         {{"type", "BoxCollider2D"}, {"size", {2, 14}}, {"isTrigger", true}},
                                         activator}}};
  // Both elements are JSON objects, so the braces build an array of two scene objects.
  return {witch, area};
}

class WitchTest : public EnemyTest {
 protected:
  // The default word "none" is not one of the words in the pattern table; tests that call the
  // witch directly use it.
  void LoadWitch(const std::string& word = "none", bool witchActive = true, bool linked = true) {
    LoadLevel(WitchLevel(word, witchActive, linked));
  }
  // Walks every object of the scene instead of the active ones, because some tests start with her
  // inactive. The first witch met is kept, and the result is null when there is none; Anim,
  // Trigger and SpritesOn use it unchecked.
  Witch* TheWitch() {
    Witch* found = nullptr;
    engine_->ForEachObject(*engine_->activeScene(), [&](GameObject& o) {
      if (!found) found = o.GetComponent<Witch>();
    });
    return found;
  }
  Animator* Anim() { return TheWitch()->gameObject().GetComponent<Animator>(); }
  // A parameter missing from the animator's JSON reads as false, the same as a trigger that is not
  // set.
  bool Trigger(const char* name) { return Anim()->ParametersJson().value(name, false); }
  // Every flashing sprite is on `m`.
  bool SpritesOn(const std::shared_ptr<Material>& m) {
    // Compares material pointers, so an equal copy of `m` would not pass, and neither does an
    // empty sprite reference. An empty list would pass, which is why WitchLevel gives her two
    // sprites.
    return std::all_of(TheWitch()->sprites.begin(), TheWitch()->sprites.end(),
                       [&](const Ref<SpriteRenderer>& s) { return s && s->sharedMaterial() == m; });
  }
  int HurtLines() {
    const auto& lines = engine_->log().Lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), "Hurt"));
  }
  // Counts sets on active objects; the comparison adds 1 for an object that has the component and
  // 0 otherwise.
  int Sets() {
    int n = 0;
    engine_->ForEachActiveObject([&](GameObject& o) {
      n += o.GetComponent<WaterBulletSet>() != nullptr;
      return true;
    });
    return n;
  }
  // Runs the hero into the activator at x 0 from `fromX`.
  void RunThroughActivator(float fromX = -3) {
    // Putting him back left of the box is what makes each call a new entry. The run must have been
    // started first, since nothing here sets him moving.
    Hero()->transform().SetPosition({fromX, -2.7f, 0});
    GameSeconds(0.6);
  }
};

TEST_F(WitchTest, StartsWithTheCameraAndBothMaterials) {
  LoadWitch();
  Witch* w = TheWitch();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->hp, 5);
  EXPECT_EQ(w->cam.get(), Camera::Main(*engine_));
  ASSERT_TRUE(w->defaultMaterial && w->lightMaterial);
  EXPECT_EQ(w->defaultMaterial->ShaderName(), "Sprites/Default");
  EXPECT_EQ(w->lightMaterial->ShaderName(), "Materials/FlashLight");
  EXPECT_NE(w->anim.get(), nullptr) << "InitialSetting takes her own animator";
}

TEST_F(WitchTest, HitsOneToFourHurtAndFlashTheFifthDiesSlowlyWithoutAnAchievement) {
  LoadWitch();
  Witch* w = TheWitch();
  // The reference turns false once the object is destroyed, so it can still be asked at the end,
  // when `w` may no longer be used.
  Ref<GameObject> body(&w->gameObject());
  for (int hit = 1; hit <= 5; ++hit) {
    SCOPED_TRACE("hit " + std::to_string(hit));
    // Clears the trigger left by the previous hit. Without this the fifth hit could still show
    // "Hurt" set by the fourth.
    Anim()->ResetTrigger("Hurt");
    w->TakeHit();
    EXPECT_EQ(w->hp, 5 - hit);
    if (hit < 5) {
      EXPECT_FALSE(w->isDead);
      EXPECT_TRUE(Trigger("Hurt"));
      EXPECT_EQ(HurtLines(), hit);
      EXPECT_TRUE(SpritesOn(w->lightMaterial)) << "lit for the flash";
      // The two waits bracket the flash: 0.08 is before its end at 0.1, and 0.08 + 0.04 = 0.12 is
      // after it. Each flash is therefore over before the next hit lands.
      GameSeconds(0.08);
      EXPECT_TRUE(SpritesOn(w->lightMaterial)) << "still lit before 0.1 game seconds";
      GameSeconds(0.04);
      EXPECT_TRUE(SpritesOn(w->defaultMaterial)) << "the plain material after 0.1 game seconds";
    } else {
      EXPECT_TRUE(w->isDead);
      EXPECT_FALSE(Trigger("Hurt"));
      EXPECT_EQ(HurtLines(), 4) << "the fifth hit writes no \"Hurt\"";
      EXPECT_EQ(body->layer(), PhysicsLayer(*engine_, Enemy::kDyingLayer));
      EXPECT_EQ(Count("EnemyHit"), 0) << "no base hit particle";
    }
  }
  Frames(1);
  EXPECT_TRUE(body) << "a slow death, not removed at the end of the frame";
  EXPECT_EQ(Steps(GPGSIds::achievement_shadow_slayer), 0);
  EXPECT_EQ(Steps(GPGSIds::achievement_shadow_slaughter), 0);
  GameSeconds(5.1);
  EXPECT_FALSE(body) << "gone 5 game seconds after her death";
}

TEST_F(WitchTest, ASecondHitDuringAFlashEndsOnThePlainMaterial) {
  LoadWitch();
  Witch* w = TheWitch();
  EXPECT_FALSE(SpritesOn(w->defaultMaterial)) << "the scene gave them another material";
  w->TakeHit();
  GameSeconds(0.05);
  w->TakeHit();
  EXPECT_EQ(HurtLines(), 2) << "a second flash";
  // The first flash runs from 0 to 0.1 and the second from 0.05 to 0.15. At 0.05 + 0.07 = 0.12 the
  // first one's end has already put the plain material back, in the middle of the second.
  GameSeconds(0.07);  // the first flash has ended, the second not yet
  EXPECT_TRUE(SpritesOn(w->defaultMaterial));
  // At 0.22 both flashes are over. Had the second hit remembered the lit or the scene's material
  // as the one to return to, it would show here.
  GameSeconds(0.1);
  EXPECT_TRUE(SpritesOn(w->defaultMaterial)) << "the plain one built at start, not the scene's";
  EXPECT_EQ(w->hp, 3);
}

TEST_F(WitchTest, PatternWordsActInTheirOrder) {
  struct Case {
    const char* word;
    bool activates;
    const char* trigger;  // set on her animator, or null
    const char* set;      // the bullet set fired, or null
  };
  const Case cases[] = {
      {"active", true, nullptr, nullptr},
      {"show", false, "Showing", nullptr},
      {"bulletA", false, "Attack", "WitchBulletSetA"},
      {"bulletB", false, "Attack", "WitchBulletSetB"},
      {"bulletC", false, "Attack", "WitchBulletSetC"},
      {"bulletD", false, "Attack", "WitchBulletSetD"},
      {"bulletE", false, "Attack", "WitchBulletSetE"},
      {"bulletF", false, "Attack", "WitchBulletSetF"},
      {"bulletG", false, nullptr, nullptr},
      {"Active", false, nullptr, nullptr},  // words are exact
      {"", false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    Fresh();
    // An inactive witch only for "active"; the others need her started (her animator and camera).
    const bool waiting = std::string(c.word) == "active";
    LoadWitch(c.word, !waiting);
    StartRun();
    Witch* w = TheWitch();
    // Triggers set while she was starting are cleared, so those read below come from the pattern
    // word alone. The inactive witch is skipped, as she has not started.
    if (!waiting)
      for (const char* t : {"Showing", "Attack"}) Anim()->ResetTrigger(t);
    // Calls the pattern code directly, without the area or the hero, so one word acts exactly
    // once.
    WitchPatternActivator::ApplyPattern(*w, c.word);
    // This expects true in every row: she starts active for all words but "active", and that word
    // has to wake her.
    EXPECT_EQ(w->gameObject().activeSelf(), !waiting || c.activates);
    // The null check comes first in the comparison because a std::string must not be built from a
    // null trigger name.
    for (const char* t : {"Showing", "Attack"})
      EXPECT_EQ(Trigger(t), c.trigger && std::string(c.trigger) == t) << t;
    Frames(1);
    EXPECT_EQ(Sets(), c.set ? 1 : 0);
    if (c.set) {
      EXPECT_NE(engine_->Find(c.set), nullptr);
    }
  }
}

TEST_F(WitchTest, TheActivatorFiresOnEveryEntryOfTheHeroAndIgnoresAMissingWitch) {
  LoadWitch("bulletA");
  StartRun();
  RunThroughActivator();
  EXPECT_EQ(Sets(), 1);
  RunThroughActivator();
  // The two runs take about 1.2 game seconds together, less than the 4 a set lives, so the first
  // set is still there to be counted.
  EXPECT_EQ(Sets(), 2) << "a second entry fires again";

  Fresh();
  // The word would wake her if the activator found her, so her staying inactive shows that the
  // empty reference was respected.
  LoadWitch("active", false, /*linked=*/false);
  StartRun();
  RunThroughActivator();
  EXPECT_FALSE(TheWitch()->gameObject().activeSelf()) << "an activator without a witch does nothing";

  Fresh();
  LoadWitch("bulletA");
  StartRun();
  // She is destroyed after the activator was linked to her, so its reference was valid at first
  // and is dead by the time the hero enters.
  engine_->Destroy(&TheWitch()->gameObject());
  Frames(1);
  RunThroughActivator();
  EXPECT_EQ(Sets(), 0) << "nor one whose witch is destroyed";
}

TEST_F(WitchTest, APatternAfterHerDeathFiresNothingAndSetsNoTrigger) {
  LoadWitch();
  Witch* w = TheWitch();
  w->WaterBullet(0);
  Frames(1);
  // One live set before her death is needed for the zero below to mean that it was removed.
  ASSERT_EQ(Sets(), 1);
  // Hits need no time between them: five in the same frame take her from 5 to 0.
  for (int i = 0; i < 5; ++i) w->TakeHit();
  Frames(1);
  EXPECT_EQ(Sets(), 0) << "what she fired bursts with her";
  Anim()->ResetTrigger("Attack");
  // She is dead but still in the scene for her 5 second death, so `w` is valid and a late
  // activator can still reach her.
  WitchPatternActivator::ApplyPattern(*w, "bulletC");
  EXPECT_FALSE(Trigger("Attack"));
  Frames(1);
  EXPECT_EQ(Sets(), 0);
}

TEST_F(WitchTest, ABulletSetRidesWithTheCameraAndIsGoneAfterFourSeconds) {
  LoadWitch();
  StartRun();
  Witch* w = TheWitch();
  GameObject* camera = engine_->Find("GamePlayCamera");
  // Moved away from x 0, so a set placed at the world's origin instead of in front of the camera
  // would be noticed.
  camera->transform().SetPosition({3, 0, -10});
  w->WaterBullet(0);
  GameObject* set = engine_->Find("WitchBulletSetA");
  ASSERT_NE(set, nullptr);
  Ref<GameObject> held(set);
  EXPECT_EQ(set->transform().parent(), &camera->transform());
  EXPECT_NEAR(set->transform().position().x, 3, 1e-4);
  EXPECT_NEAR(set->transform().position().y, 0, 1e-4);
  // The camera is at z -10, so the set sits 20 in front of it.
  EXPECT_NEAR(set->transform().position().z, 10, 1e-4);
  GameSeconds(2);
  const float cameraX = camera->transform().position().x;
  // Going from 3 to beyond 10 proves that the camera moved; otherwise the next check would hold
  // for a set that never followed.
  EXPECT_GT(cameraX, 10) << "the camera followed the running hero";
  EXPECT_NEAR(set->transform().position().x, cameraX, 1e-3) << "the set stays fixed on screen";
  // 2 + 1.9 = 3.9 seconds is just inside the set's life, and the 0.2 after it goes just past 4.
  GameSeconds(1.9);
  EXPECT_TRUE(held);
  GameSeconds(0.2);
  EXPECT_FALSE(held) << "destroyed 4 game seconds after it was fired";
}

TEST_F(WitchTest, ABulletSetPlacesItsBulletsAtItsAnchorsAndSkipsAnEmptySlot) {
  LoadWitch();
  TheWitch()->WaterBullet(1);  // set B: objectB is empty
  Frames(1);
  GameObject* set = engine_->Find("WitchBulletSetB");
  ASSERT_NE(set, nullptr);
  auto* b = set->GetComponent<WaterBulletSet>();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->tempObjectA);
  EXPECT_FALSE(b->tempObjectB);
  EXPECT_TRUE(b->tempObjectC);
  const auto& anchors = set->transform().children();
  // Stops the test before the fixed indexes below could read past the end.
  ASSERT_EQ(anchors.size(), 3u);
  EXPECT_EQ(b->tempObjectA->transform().parent(), anchors[0]);
  EXPECT_EQ(b->tempObjectC->transform().parent(), anchors[2]);
  // The empty slot keeps its anchor, so the bullets after it do not move up: C is under anchor 2,
  // not 1.
  EXPECT_TRUE(anchors[1]->children().empty());
  EXPECT_NEAR(b->tempObjectC->transform().position().x, anchors[2]->position().x, 1e-4) << "placed at its anchor";
  EXPECT_NEAR(b->tempObjectC->transform().position().y, anchors[2]->position().y, 1e-4);
}

}  // namespace
}  // namespace orv::test
