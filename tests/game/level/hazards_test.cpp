// Power-ups, spikes, pits, water and bubbles: what each sends the hero's body, what it does to itself,
// and which bodies it ignores. The hero's side is a recording stand-in (tests/support/hero_double.h).
#include <gtest/gtest.h>

#include "game/level/light_essence.h"
#include "support/hero_double.h"
#include "level_fixture.h"

namespace orv::test {
namespace {

using nlohmann::json;

// Sends a recording hero double, or the real hero, through trigger areas and checks what reached
// the hero, which sounds played and what is left in the scene. Area describes one trigger box as
// level JSON, and LoadWith puts such objects into the small level on a new engine. The tests then
// step frames until the body has crossed, and read the double's lists, the sound log or the scene.
// Travel is about 0.16 units a frame: 10 units a second at the level's 0.95 time scale.
json Area(const std::string& name, float x, float y, json component, int layer = 0, float w = 1, float h = 1) {
  return {{"name", name}, {"layer", layer}, {"transform", {{"position", {x, y, 0}}}},
          {"components", {{{"type", "BoxCollider2D"}, {"size", {w, h}}, {"isTrigger", true}}, component}}};
}

class Hazards : public LevelTest {
 protected:
  // Each case on a new engine, so the sounds heard are only its own.
  void LoadWith(json extra) {
    EngineOptions o;
    o.assetsRoot = std::string(ORVALEN_SOURCE_DIR) + "/assets";
    o.echoLog = false;
    // Destroys the previous engine with its objects, so no reference to a hero or transform may be
    // kept across a call.
    engine_ = std::make_unique<Engine>(o);
    RegisterAllTypes(*engine_);
    auto level = SmallLevel(std::move(extra));
    // Relies on SmallLevel listing the AudioManager object first, with that component first on it;
    // the sounds have to be added before Load builds the scene.
    auto& sounds = level["objects"][0]["components"][0]["sounds"];
    sounds.push_back({{"name", "powerup_pickup"}, {"clip", "audio/powerup_pickup"}});
    sounds.push_back({{"name", "light_pickup"}, {"clip", "audio/light_pickup"}});
    sounds.push_back({{"name", "dead"}, {"clip", "audio/dead"}});
    level["objects"].push_back({{"name", "LocalAudioManager"}, {"components", {{{"type", "LocalAudioManager"}, {"sounds", {
        {{"name", "water_surface"}, {"clip", "audio/water_surface"}}}}}}}});
    Load("level", level);
  }
  bool Present(const std::string& name) { return engine_->Find(name) != nullptr; }
};

TEST_F(Hazards, PowerUpsPassTheirWordAreUsedUpEveryTimeAndIgnoreOtherBodies) {
  for (const char* word : {"lightball", "blast", "shadow"}) {
    SCOPED_TRACE(word);
    LoadWith({Area("PowerUp", 30, 2, {{"type", "PowerUp"}, {"powerUp", word}}, 12)});
    RecordingHero& other = MakeHeroDouble(*engine_, {27, 2, 0}, {10, 0}, "Enemy");
    // 40 frames carry the body about 6.3 units, from x 27 to about 33, past the box that spans
    // 29.5 to 30.5.
    Frames(40);
    EXPECT_TRUE(other.powers.empty());
    EXPECT_TRUE(Present("PowerUp"));
    EXPECT_EQ(Plays("powerup_pickup"), 0u);

    RecordingHero& hero = MakeHeroDouble(*engine_, {27, 2, 0}, {10, 0});
    Frames(40);
    EXPECT_EQ(hero.powers, std::vector<std::string>{word});
    EXPECT_EQ(Plays("powerup_pickup"), 1u);
    EXPECT_FALSE(Present("PowerUp"));
  }
}

TEST_F(Hazards, SpikesAndPitsSendTheirHitOnEveryEntryAndStay) {
  struct Case {
    const char* type;
    const char* word;
  };
  for (const Case c : {Case{"Spike", "spike"}, Case{"PitHole", "hole"}}) {
    SCOPED_TRACE(c.type);
    LoadWith({Area("Hazard", 30, 2, {{"type", c.type}})});
    RecordingHero& other = MakeHeroDouble(*engine_, {27, 2, 0}, {10, 0}, "Enemy");
    Frames(40);
    EXPECT_TRUE(other.hits.empty());
    // The hazard does not test whether the hero is dead or shielded: the hero decides.
    RecordingHero& hero = MakeHeroDouble(*engine_, {27, 2, 0}, {10, 0});
    hero.dead = true;
    Frames(40);
    // One entry, although crossing the box takes several frames: the hit comes from entering, not
    // from each step spent inside.
    EXPECT_EQ(hero.hits, std::vector<std::string>{c.word});
    EXPECT_TRUE(Present("Hazard"));
    // Back through it: a second entry, a second hit.
    hero.GetComponent<Rigidbody2D>()->SetVelocity({-10, 0});
    Frames(40);
    EXPECT_EQ(hero.hits.size(), 2u);
  }
}

TEST_F(Hazards, WaterSplashesAtTheSurfaceUnderTheBodyAndOnlyLeavingSounds) {
  json water = Area("Water", 30, 0, {{"type", "Water"}, {"waterSurface", {{"ref", "surface"}}},
                                     {"waterParticle", "Prefabs/Effects/WaterSplash"}}, 0, 6, 2);
  // Tilted so that the rotation check below cannot pass with a splash left at its default angle.
  water["transform"]["rotation"] = 10;
  water["children"] = {{{"id", "surface"}, {"name", "WaterSurface"}, {"transform", {{"position", {0, 1.5, 0}}}}}};
  for (const char* tag : {"Hero", "Enemy"}) {
    SCOPED_TRACE(tag);
    LoadWith({water});
    RecordingHero& body = MakeHeroDouble(*engine_, {25, 0, 0}, {10, 0}, tag);
    int frames = 0;
    while (!Present("WaterSplash") && frames < 60) Frames(1), ++frames;
    ASSERT_TRUE(Present("WaterSplash")) << "a splash on entering";
    Transform& splash = engine_->Find("WaterSplash")->transform();
    // The body may have moved on since the splash was placed; 0.35 allows about two frames of
    // travel.
    EXPECT_NEAR(splash.position().x, body.transform().position().x, 0.35);
    // Read from the scene because the tilt lowers the surface child from 1.5 to about 1.48 (1.5
    // times the cosine of 10 degrees).
    const float surfaceY = engine_->Find("WaterSurface")->transform().position().y;
    EXPECT_NEAR(splash.position().y, surfaceY, 1e-4);
    EXPECT_NEAR(splash.rotation(), 10, 1e-4);
    EXPECT_EQ(Plays("water_surface"), 0u) << "entering is silent";

    while (Plays("water_surface") == 0 && frames < 200) Frames(1), ++frames;
    ASSERT_EQ(Plays("water_surface"), 1u) << "leaving sounds once";
    const float leftAt = body.transform().position().x;
    EXPECT_GT(leftAt, 33) << "only once the body is out";
    int splashes = 0;
    float lastX = 0;
    // Keeps the x of the last splash visited, so the check below needs the first splash still
    // present and the newer one visited after it.
    engine_->ForEachActiveObject([&](GameObject& o) {
      if (o.name() == "WaterSplash") ++splashes, lastX = o.transform().position().x;
      return true;
    });
    EXPECT_EQ(splashes, 2);
    EXPECT_NEAR(lastX, leftAt, 0.2) << "the second splash where the body left";
  }
  // Anything else passes without a splash.
  LoadWith({water});
  MakeHeroDouble(*engine_, {25, 0, 0}, {10, 0}, "Untagged");
  // Long enough to go from x 25 to about 37, beyond the water's right edge near 33.
  Frames(80);
  EXPECT_FALSE(Present("WaterSplash"));
  EXPECT_EQ(Plays("water_surface"), 0u);
}

TEST_F(Hazards, ABubblePopsForAnEnemyAndIgnoresTheHero) {
  LoadWith({Area("Bubble", 30, 2, {{"type", "Bubble"}})});
  MakeHeroDouble(*engine_, {27, 2, 0}, {10, 0});
  Frames(60);
  EXPECT_TRUE(Present("Bubble"));
  MakeHeroDouble(*engine_, {27, 2, 0}, {10, 0}, "Enemy");
  Frames(40);
  EXPECT_FALSE(Present("Bubble"));
}

TEST_F(Hazards, AReloadBringsPickupsBackAndCountsEssencesFromZero) {
  json essence = {{"name", "LightEssence"}, {"layer", 12}, {"transform", {{"position", {3, -2.6, 0}}}},
                  {"components", {{{"type", "CircleCollider2D"}, {"radius", 0.5}, {"isTrigger", true}}, {{"type", "LightEssence"}}}}};
  json power = Area("PowerUp", 6, -2.6f, {{"type", "PowerUp"}, {"powerUp", "blast"}}, 12);
  LoadWith({essence, power});
  StartRun();
  // The hero starts at x -5 and gets to about 9 in 90 frames, past the essence at 3 and the
  // power-up at 6.
  Frames(90);
  ASSERT_EQ(Manager()->lightEssence, 1);
  ASSERT_FALSE(Present("LightEssence"));
  ASSERT_FALSE(Present("PowerUp"));
  // The level's JSON stays registered under this name, so the same objects are built again;
  // Manager() looks the manager up anew after the reload.
  engine_->sceneManager().LoadScene("level");
  Frames(2);
  EXPECT_TRUE(Present("LightEssence"));
  EXPECT_TRUE(Present("PowerUp"));
  EXPECT_EQ(Manager()->lightEssence, 0);
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// The same pickups and hazards against the real hero of the template.
class HazardsOnTheHero : public Hazards {
 protected:
  void RunInto(json hazard, bool shielded) {
    LoadWith({hazard});
    // Has to follow LoadWith, which replaces the engine and its scene manager. A load of GameOver
    // then finds this one-object scene.
    engine_->sceneManager().SetSceneSource("GameOver", {{"objects", {{{"name", "GameOverMarker"}}}}});
    Frames(30);  // the hero lands
    if (shielded) HeroC()->CreateBarrier();
    StartRun();
    Frames(90);
  }
};

TEST_F(HazardsOnTheHero, ASpikeBreaksAShieldOrKillsAndAPitKillsThroughIt) {
  struct Case {
    const char* type;
    bool shielded;
    bool dies;
  };
  const Case cases[] = {{"Spike", false, true}, {"Spike", true, false}, {"PitHole", false, true}, {"PitHole", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.shielded ? " with a shield" : ""));
    // Centred at -3.3 and 0.4 high, the box covers -3.5 to -3.1: a low strip resting on the
    // ground, in the running hero's way.
    RunInto(Area("Hazard", 3, -3.3f, {{"type", c.type}}, 9, 1.2f, 0.4f), c.shielded);
    ASSERT_NE(HeroC(), nullptr);
    EXPECT_EQ(HeroC()->isDead, c.dies);
    if (c.shielded && !c.dies) {
      EXPECT_FALSE(HeroC()->isBarrierActive) << "the spike broke the shield";
      // The strip ends at x 3.6, so a hero beyond 5 has left it behind and was not stopped by the
      // hit.
      EXPECT_GT(Hero()->transform().position().x, 5) << "and the hero ran on";
    }
    EXPECT_EQ(Plays("dead"), c.dies && std::string(c.type) == "Spike" ? 1u : 0u) << "a pit kills quietly";
  }
}

TEST_F(HazardsOnTheHero, APowerUpOfTheHeldPowerIsUsedUpWithoutEffect) {
  LoadWith({Area("PowerUp", 3, -2.7f, {{"type", "PowerUp"}, {"powerUp", "lightball"}}, 12)});
  Frames(30);
  HeroC()->PickPower("lightball");
  Frames(1);
  auto auras = [&] {
    int n = 0;
    // The comma operator adds to the count first and then returns true, which lets the walk go on
    // to the next object.
    engine_->ForEachActiveObject([&](GameObject& o) { return n += o.name() == "LightBallSurround", true; });
    return n;
  };
  // The aura from the direct pick must exist before the run; otherwise the final count of one
  // could come from the power-up itself.
  ASSERT_EQ(auras(), 1);
  StartRun();
  Frames(90);
  EXPECT_FALSE(Present("PowerUp"));
  EXPECT_EQ(Plays("powerup_pickup"), 1u);
  EXPECT_EQ(HeroC()->powerUp, "lightball");
  EXPECT_EQ(auras(), 1) << "no second aura";
}

}  // namespace
}  // namespace orv::test
