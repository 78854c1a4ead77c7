// Light essences: the hero's body picks one up once (count, label, sound, effect), anything else
// passes through it.
#include <gtest/gtest.h>

#include "game/level/light_essence.h"
#include "level_fixture.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/ui/graphic.h"

namespace orv::test {
namespace {

nlohmann::json Essence(float x, float y, bool withEffect = true) {
  nlohmann::json essence = {{"type", "LightEssence"}};
  if (withEffect) essence["pickParticle"] = "Prefabs/Effects/LightEssencePick";
  return {{"name", "LightEssence"}, {"layer", 12}, {"transform", {{"position", {x, y, 0}}}},
          {"components", {{{"type", "CircleCollider2D"}, {"radius", 0.5}, {"isTrigger", true}}, essence}}};
}

class LightEssences : public LevelTest {
 protected:
  void LoadWith(nlohmann::json extra) {
    auto level = SmallLevel(std::move(extra));
    level["objects"][0]["components"][0]["sounds"].push_back({{"name", "light_pickup"}, {"clip", "audio/light_pickup"}});
    Load("level", level);
  }
  std::string Label() { return engine_->Find("LightEssenceText")->GetComponent<Text>()->text; }
  size_t Essences() { return engine_->FindObjectsOfType<LightEssence>().size(); }
};

TEST_F(LightEssences, RunningThroughOneCountsItOncePlaysTheSoundAndShowsTheEffectForTwoSeconds) {
  LoadWith({Essence(3, -2.6f), Essence(11, -2.6f)});
  StartRun();
  ASSERT_EQ(Essences(), 2u);
  int frames = 0;
  while (Essences() == 2 && frames < 120) Frames(1), ++frames;
  ASSERT_EQ(Essences(), 1u) << "the hero never reached the first essence";
  EXPECT_EQ(Manager()->lightEssence, 1);
  EXPECT_EQ(Label(), "1");
  EXPECT_EQ(Plays("light_pickup"), 1u);
  Ref<GameObject> effect(engine_->Find("LightEssencePick"));
  ASSERT_TRUE(effect);
  EXPECT_NEAR(effect->transform().position().x, 3, 1e-4);
  EXPECT_NEAR(effect->transform().position().y, -2.6, 1e-4);

  // The second essence, a second later; the first effect is still showing then.
  Frames(55);
  EXPECT_EQ(Essences(), 0u);
  EXPECT_EQ(Manager()->lightEssence, 2);
  EXPECT_EQ(Label(), "2");
  EXPECT_EQ(Plays("light_pickup"), 2u);
  EXPECT_TRUE(effect);

  // Two game seconds after the pick (frames are 1/60 s of real time at the level's 0.95 scale).
  Frames(static_cast<int>(2.0 / (0.95 / 60)) - 55 - 3);
  EXPECT_TRUE(effect);
  Frames(6);
  EXPECT_FALSE(effect);
}

TEST_F(LightEssences, SeveralPartsOfTheHeroAndLaterFramesCountItOnlyOnce) {
  LoadWith({Essence(40, 5)});
  // A second part tagged "Hero" on the hero's body, inside its box: both touch the essence in one step.
  GameObject& part = engine_->CreateObject("HeroAura", &Hero()->transform());
  part.SetTag("Hero");
  part.SetLayer(8);
  part.AddComponent<BoxCollider2D>().size = {0.6f, 0.6f};
  Frames(1);
  const Vec3 at = Hero()->transform().position();
  Ref<GameObject> essence(engine_->Find("LightEssence"));
  essence->transform().SetPosition(at);
  Frames(10);
  EXPECT_FALSE(essence);
  EXPECT_EQ(Manager()->lightEssence, 1);
  EXPECT_EQ(Label(), "1");
  EXPECT_EQ(Plays("light_pickup"), 1u);
}

TEST_F(LightEssences, BodiesThatAreNotTheHeroPassThrough) {
  for (const char* tag : {"Untagged", "Enemy"}) {
    SCOPED_TRACE(tag);
    nlohmann::json faller = {{"name", "Faller"}, {"tag", tag}, {"transform", {{"position", {30, 2, 0}}}},
                             {"components", {{{"type", "Rigidbody2D"}},
                                             {{"type", "BoxCollider2D"}, {"size", {0.8, 0.8}}}}}};
    LoadWith({Essence(30, -2.6f), faller});
    Frames(90);  // falls through the essence onto the ground
    EXPECT_LT(engine_->Find("Faller")->transform().position().y, -2.6f);
    EXPECT_EQ(Essences(), 1u);
    EXPECT_EQ(Manager()->lightEssence, 0);
    EXPECT_EQ(Plays("light_pickup"), 0u);
    EXPECT_EQ(engine_->Find("LightEssencePick"), nullptr);
  }
}

TEST_F(LightEssences, WithoutAnEffectItIsStillPickedUp) {
  LoadWith({Essence(3, -2.6f, false)});
  StartRun();
  Frames(90);
  EXPECT_EQ(Essences(), 0u);
  EXPECT_EQ(Manager()->lightEssence, 1);
  EXPECT_EQ(Plays("light_pickup"), 1u);
}

}  // namespace
}  // namespace orv::test
