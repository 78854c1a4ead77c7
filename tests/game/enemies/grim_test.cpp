// Grim's fight: the corpse's one hit, the moves the pattern areas ask for, the tombstones with the
// camera's shake, and the slash waves, on Grim's own controllers and slash-wave template.
#include <gtest/gtest.h>

#include "support/hero_double.h"
#include "enemy_fixture.h"
#include "game/enemies/grim.h"
#include "game/enemies/grim_corpe.h"
#include "game/enemies/grim_pattern.h"
#include "game/level/camera_controller.h"
#include "platform/animation/animator.h"
#include "platform/physics/physics_world.h"

namespace orv::test {
namespace {

using nlohmann::json;

// The id is what references such as RefTo point at, while Find, Anim and Params look objects up by
// name, so each object needs both. All these objects stand at y -3.5, and `children` may stay
// empty.
json Animated(const std::string& id, const std::string& name, const std::string& controller, float x,
              json children = json::array()) {
  return {{"id", id}, {"name", name}, {"transform", {{"position", {x, -3.5, 0}}}},
          {"components", {{{"type", "Animator"}, {"controller", controller}}}}, {"children", children}};
}

// Points at a component of the object with this id, so that object has to be in the same level.
json RefTo(const std::string& id, const std::string& component) { return {{"ref", id}, {"component", component}}; }

// Grim at (30, 0) with its figure and slash point (0.8 left of him, 2.5 down); `fields` add to or
// replace the Grim fields.
json GrimObject(json fields = json::object()) {
  // Only the fields a test doesn't care about get values here. The slashPoint reference leads to
  // the child of that id built below.
  json grim = {{"type", "Grim"}, {"slashPoint", {{"ref", "slashPoint"}}},
               {"slashWave", "Prefabs/Bosses/GrimSlashWave"}};
  // Copied key by key over the defaults, so a caller's value wins: {"waveSpeed", -8} adds one
  // field and leaves slashPoint and slashWave as they are.
  for (auto& [k, v] : fields.items()) grim[k] = v;
  // The slash point's position is relative to its parent. With Grim at (30, 0) it lies at (29.2,
  // -2.5) in the world, which is where the wave tests expect a wave to start.
  return {{"id", "grim"}, {"name", "Grim"}, {"transform", {{"position", {30, 0, 0}}}},
          {"components", {grim, {{"type", "Animator"}, {"controller", "Animations/Grim"}}}},
          {"children", {{{"name", "Figure"}, {"children", {{{"name", "Scythe"}, {"children", {{{"name", "Glint"}}}}},
                                                           {{"name", "Arc"}}}}},
                        {{"id", "slashPoint"}, {"name", "SlashPoint"}, {"transform", {{"position", {-0.8, -2.5, 0}}}}}}}};
}

json Corpse() {
  // The grim field refers to the id "grim", so a level with the corpse needs a GrimObject too. The
  // box covers x 39.35 to 40.65 and y -3.5 to -2, and being a trigger it lets a body run through,
  // which the harmless-touch test relies on.
  return {{"name", "GrimCorpe"}, {"tag", "Boss"}, {"layer", 9}, {"transform", {{"position", {40, -3.5, 0}}}},
          {"components", {{{"type", "Rigidbody2D"}, {"bodyType", "static"}},
                          {{"type", "BoxCollider2D"}, {"size", {1.3, 1.5}}, {"offset", {0, 0.75}}, {"isTrigger", true}},
                          {{"type", "GrimCorpe"}, {"grim", RefTo("grim", "Grim")}, {"isHarm", false},
                           {"hitParticle", "Prefabs/Effects/EnemyHit"}},
                          {{"type", "Animator"}, {"controller", "Animations/GrimCorpe"}}}},
          {"children", {{{"name", "Body"}}, {{"name", "Soul"}}, {{"name", "Burst"}, {"active", false}},
                        {{"name", "Flash"}, {"active", false}}}}};
}

// An area from x - 1 to x + 1 and from y -7 to 7, tall enough to meet a body at any height used
// here. It refers to "grim" and "shade", so the level needs a GrimObject and has to be loaded
// through LoadFight, which adds the shade.
json Pattern(const std::string& word, float x = 20) {
  return {{"name", "GrimPattern"}, {"layer", 12}, {"transform", {{"position", {x, 0, 0}}}},
          {"components", {{{"type", "Rigidbody2D"}, {"bodyType", "static"}},
                          {{"type", "BoxCollider2D"}, {"size", {2, 14}}, {"isTrigger", true}},
                          {{"type", "GrimPattern"}, {"pattern", word}, {"grim", RefTo("grim", "Grim")},
                           {"grimBackgroundAnim", RefTo("shade", "Animator")}}}}};
}

// Boss, Anim and Camera look their object up on every call and dereference the result, so the
// level must be loaded and the object still present and active. Don't call them for an object the
// test has let die.
class GrimFight : public EnemyTest {
 protected:
  // Adds the background that every Pattern refers to as "shade", so tests don't have to list it.
  // `extra` must be a JSON array, because the background is appended to it.
  void LoadFight(json extra) {
    extra.push_back(Animated("shade", "GrimBackground", "Animations/GrimBackground", 0, {{{"name", "Shade"}}}));
    LoadLevel(std::move(extra));
  }
  Grim& Boss() { return *engine_->Find("Grim")->GetComponent<Grim>(); }
  Animator& Anim(const std::string& name) { return *engine_->Find(name)->GetComponent<Animator>(); }
  // Returns a copy of the parameter values at this moment. It doesn't follow the controller, so
  // call it again after a change.
  json Params(const std::string& name) { return Anim(name).ParametersJson(); }
  CameraController& Camera() { return *engine_->Find("GamePlayCamera")->GetComponent<CameraController>(); }
};

TEST_F(GrimFight, OneHitOnTheCorpseEndsTheFight) {
  LoadFight({GrimObject(), Corpse()});
  Ref<GameObject> corpse(engine_->Find("GrimCorpe"));
  Ref<GameObject> grim(engine_->Find("Grim"));
  // Emptied here so that the "dead" looked for below can only come from the hit, not from loading
  // the level.
  engine_->log().Clear();

  // The sword and the light ball call TakeHit; so does the blast on a body tagged "Boss".
  corpse->GetComponent<Enemy>()->TakeHit();
  // No frame has run since TakeHit, so this and the checks down to Grim's parameter show what the
  // call does by itself.
  EXPECT_EQ(Count("EnemyHit"), 1) << "the base hit particle";
  EXPECT_TRUE(engine_->log().Contains("dead"));
  EXPECT_TRUE(corpse->GetComponent<GrimCorpe>()->isDead);
  EXPECT_EQ(corpse->layer(), PhysicsLayer(*engine_, Enemy::kDyingLayer));
  EXPECT_EQ(Params("GrimCorpe")["Dead"], true);
  // The corpse reaches Grim through its grim reference; Grim himself was never hit.
  EXPECT_EQ(Params("Grim")["Dead"], true);

  // The corpse's death animation calls BossDeath (from its first advance): half speed for 0.45 game
  // seconds.
  Frames(2);
  EXPECT_TRUE(Anim("GrimCorpe").IsInState("dead"));
  EXPECT_TRUE(Anim("Grim").IsInState("dead"));
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 0.5f);
  // Half a game second outlasts the 0.45 of slow motion, so the scale must be the level's again.
  // Waiting by frame count would be wrong here, since a frame at half scale passes only half as
  // much game time.
  GameSeconds(0.5);
  EXPECT_FLOAT_EQ(engine_->time().timeScale, Manager()->timeScale);

  // Steps returns -1 for an id the service doesn't know, so 0 also shows that the achievement
  // exists and simply made no progress.
  EXPECT_EQ(Steps(GPGSIds::achievement_shadow_slayer), 0) << "a boss counts no achievement";
  EXPECT_EQ(Steps(GPGSIds::achievement_shadow_slaughter), 0);
  // Added to the 0.5 above, this brings the time since the hit to a little over 4.8 game seconds,
  // still short of 5. The next 0.3 takes it past 5.1.
  GameSeconds(4.3);
  EXPECT_TRUE(corpse) << "the corpse stays 5 game seconds";
  GameSeconds(0.3);
  EXPECT_FALSE(corpse);
  EXPECT_TRUE(grim) << "nothing destroys Grim himself";
}

TEST_F(GrimFight, TheCorpseIsHarmlessToTouch) {
  LoadFight({GrimObject(), Corpse()});
  // The body starts left of the corpse at y -2.75, the height of the middle of its box, so it
  // can't miss it.
  RecordingHero& hero = MakeHeroDouble(*engine_, {37, -2.75, 0}, {10, 0});
  Frames(40);
  // The corpse's box ends at x 40.65. Without this check an empty hit list could just mean that
  // the hero never got there.
  ASSERT_GT(hero.transform().position().x, 41);
  EXPECT_TRUE(hero.hits.empty());
  EXPECT_FALSE(engine_->Find("GrimCorpe")->GetComponent<GrimCorpe>()->isDead);
}

TEST_F(GrimFight, StartsInvisibleOnlyWhenSet) {
  for (bool invisible : {true, false}) {
    SCOPED_TRACE(invisible ? "invisible" : "visible");
    Fresh();
    LoadFight({GrimObject({{"invisible", invisible}})});
    // GrimObject sets no anim field, so Grim has to find this controller without help from the
    // level data.
    EXPECT_EQ(Boss().anim.get(), &Anim("Grim")) << "the controller on his own object";
    EXPECT_EQ(Anim("Grim").IsInState("hidden"), invisible);
    // Find passes over inactive objects, so null here means the hidden state has switched the
    // figure off.
    EXPECT_EQ(engine_->Find("Figure") != nullptr, !invisible);
  }
}

TEST_F(GrimFight, PatternWordsInTheirOrder) {
  struct Case {
    const char* word;
    std::vector<const char*> grimSet;  // the parameters of Grim's controller that end up true
    bool backgroundJumps;
  };
  const Case cases[] = {
      {"drop", {"JumpBack", "Drop"}, false},
      {"slashdown", {"Showing", "isSlashDown"}, false},
      {"slashup", {"Showing", "isSlashUp"}, false},
      {"grimBG", {}, true},
      {"end", {"End"}, false},
      {"Drop", {}, false},  // words are compared exactly
      {"slash", {}, false},
      {"", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("pattern \"") + c.word + "\"");
    Fresh();
    LoadFight({GrimObject(), Pattern(c.word)});
    // Called directly, with no hero and no frame in between, so the parameters are read before the
    // controllers can act on them.
    engine_->Find("GrimPattern")->GetComponent<GrimPattern>()->ApplyPattern();
    json expected = Params("Grim");
    // Starting from all false makes the comparison catch extra parameters as well as missing ones:
    // "drop" must leave JumpBack and Drop true and everything else false. This works only while
    // each parameter of Grim's controller is true or false; a number would never equal false.
    for (auto& [name, value] : expected.items()) value = false;
    for (const char* name : c.grimSet) expected[name] = true;
    EXPECT_EQ(Params("Grim"), expected);
    EXPECT_EQ(Params("GrimBackground")["GrimJump"], c.backgroundJumps);
  }
}

TEST_F(GrimFight, APatternFiresForTheHeroOnEveryEntry) {
  LoadFight({GrimObject(), Pattern("grimBG", 20)});
  auto& shade = Anim("GrimBackground");
  Frames(2);
  ASSERT_TRUE(shade.IsInState("below"));
  // Crosses the same area, x 19 to 21, but without the "Hero" tag.
  MakeHeroDouble(*engine_, {16, 0, 0}, {20, 0}, "Untagged");
  Frames(30);
  EXPECT_TRUE(shade.IsInState("below")) << "only the hero's body sets the area off";

  RecordingHero& hero = MakeHeroDouble(*engine_, {17, 0, 0}, {10, 0});
  Frames(30);
  EXPECT_TRUE(shade.IsInState("jump"));
  // Lets the jump play out and the shade return to "below", so that a second jump can be told from
  // the first. The hero runs on meanwhile and leaves the area, which makes his return a new entry.
  GameSeconds(3);
  ASSERT_TRUE(shade.IsInState("below"));
  // through the area again: it fires again
  hero.transform().SetPosition({17, 0, 0});
  Frames(30);
  EXPECT_TRUE(shade.IsInState("jump"));
}

TEST_F(GrimFight, TheBoolsOfAMoveStaySet) {
  LoadFight({GrimObject()});
  Boss().SlashDown();
  // Time for the first move to play before the second is asked for; its bool is still set when
  // SlashUp adds its own.
  GameSeconds(2);
  Boss().SlashUp();
  GameSeconds(2);
  EXPECT_EQ(Params("Grim")["isSlashDown"], true);
  EXPECT_EQ(Params("Grim")["isSlashUp"], true);
  // so the next showing slashes upward, as the controller orders it
  Boss().SlashDown();
  // Long enough to get through the showing and into the slash. Both bools are true by now, so the
  // state reached shows which one the controller prefers.
  GameSeconds(0.55);
  EXPECT_TRUE(Anim("Grim").IsInState("slashUp"));
}

TEST_F(GrimFight, TombstonesAndBackgroundsRiseThenTheCameraShakes) {
  LoadFight({GrimObject({{"tombStones", {RefTo("stoneA", "Animator"), RefTo("stoneB", "Animator")}},
                         {"backgrounds", {RefTo("grave", "Animator")}}}),
             Animated("stoneA", "StoneA", "Animations/GrimTombStone", 40, {{{"name", "Stone"}}, {{"name", "Burst"}}}),
             Animated("stoneB", "StoneB", "Animations/GrimTombStone", 44, {{{"name", "Stone"}}, {{"name", "Burst"}}}),
             Animated("grave", "Grave", "Animations/GrimGraveRise", 42, {{{"name", "Stone"}}, {{"name", "Burst"}}})});
  // One call has to reach both lists, tombStones and backgrounds. The countdown is compared with
  // the full 0.75 below, which holds only because no frame runs in between.
  Boss().ActiveTombStone();
  for (const char* name : {"StoneA", "StoneB", "Grave"}) EXPECT_EQ(Params(name)["Active"], true) << name;
  EXPECT_TRUE(Camera().isShake);
  EXPECT_FLOAT_EQ(Camera().shakeDuration, 0.75f);
  EXPECT_FLOAT_EQ(Camera().shakeDurationCountdown, 0.75f);
  EXPECT_FLOAT_EQ(Camera().shakeStrength, 0.25f);
}

TEST_F(GrimFight, TombStoneWithNothingToRaiseStillShakesTheCamera) {
  LoadFight({GrimObject()});
  Frames(2);
  // Read before the shake begins, as the centre that the jitter is measured from. The camera's
  // resting height is taken to be 0.
  const float followX = engine_->Find("GamePlayCamera")->transform().position().x;
  Boss().ActiveTombStone();
  EXPECT_TRUE(Camera().isShake);
  EXPECT_FLOAT_EQ(Camera().shakeDurationCountdown, 0.75f);
  EXPECT_FLOAT_EQ(Camera().shakeStrength, 0.25f);
  // the jitter stays within the strength of the follow position and stops when the time is up
  bool moved = false;
  // 40 frames of a sixtieth are about 0.67 seconds at full time scale, within the shake's 0.75.
  // The 0.5 game seconds after the loop then carry it past the end.
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    const Vec3 at = engine_->Find("GamePlayCamera")->transform().position();
    // The strength limits the distance over both axes together, not each axis alone; the small
    // extra allows for float rounding.
    EXPECT_LE(std::hypot(at.x - followX, at.y), 0.25f + 1e-4f);
    moved = moved || at.x != followX || at.y != 0;
  }
  EXPECT_TRUE(moved);
  GameSeconds(0.5);
  EXPECT_FALSE(Camera().isShake);
}

TEST_F(GrimFight, EachWaveFliesLeftAtFourUnitsASecondForTwoSeconds) {
  LoadFight({GrimObject()});
  Boss().SpawnWave();
  std::vector<Ref<GameObject>> waves;
  // Searched by walking the objects, because Find gives a single object and this test must know
  // how many waves there are. Returning true keeps the walk going.
  engine_->ForEachActiveObject([&](GameObject& o) {
    if (o.name() == "GrimSlashWave") waves.emplace_back(&o);
    return true;
  });
  ASSERT_EQ(waves.size(), 1u);
  const Vec3 start = waves[0]->transform().position();
  EXPECT_NEAR(start.y, -2.5, 1e-3) << "at the slash point";
  const double t0 = engine_->time().time;
  GameSeconds(1);
  const Vec3 later = waves[0]->transform().position();
  // GameSeconds stops at the first frame at or past its target, so the speed is worked out from
  // the time that really passed, not from 1.
  const double elapsed = engine_->time().time - t0;
  EXPECT_NEAR((later.x - start.x) / elapsed, -4, 0.15);
  EXPECT_NEAR(later.y, start.y, 1e-4) << "its own vertical velocity (none) is kept";
  // a second wave has its own two seconds
  Boss().SpawnWave();
  Ref<GameObject> second;
  // Both waves share a name, so the new one is told apart by its address.
  engine_->ForEachActiveObject([&](GameObject& o) {
    if (o.name() == "GrimSlashWave" && &o != waves[0].get()) second.Reset(&o);
    return true;
  });
  ASSERT_TRUE(second);
  // The second wave left about 1 second after the first. Here their ages are about 1.85 and 0.85,
  // then 2.05 and 1.05, so only the first may be gone. The last two waits bring the second to 1.95
  // and then 2.1.
  GameSeconds(0.85);
  EXPECT_TRUE(waves[0]);
  GameSeconds(0.2);
  EXPECT_FALSE(waves[0]) << "gone 2 game seconds after it left";
  EXPECT_TRUE(second);
  GameSeconds(0.9);
  EXPECT_TRUE(second);
  GameSeconds(0.15);
  EXPECT_FALSE(second);
}

TEST_F(GrimFight, AWaveHurtsTheHeroAsAnEnemyWould) {
  LoadFight({GrimObject({{"waveSpeed", -8}})});
  // The hero stands still 3.2 units left of the slash point. At 8 units a second the wave reaches
  // him in under 0.4 seconds, so 0.8 is enough for it to pass right over him.
  RecordingHero& hero = MakeHeroDouble(*engine_, {26, -2.5, 0}, {0, 0});
  Boss().SpawnWave();
  GameSeconds(0.8);
  // Comparing the whole list also rules out a second hit from the same wave.
  EXPECT_EQ(hero.hits, std::vector<std::string>{"enemy"});
}

}  // namespace
}  // namespace orv::test
