// The in-level shield button: its look by the shield count, raising the shield once per attempt, the
// out-of-shields dialog, and the spent shield staying in memory until the next save.
#include <gtest/gtest.h>

#include "game/data/save_manager.h"
#include "game/hero/out_of_shield_hook.h"
#include "game/hero/shield_button.h"
#include "hero_fixture.h"
#include "platform/storage/file_storage.h"
#include "platform/ui/graphic.h"

namespace orv::test {
namespace {

struct DialogProbe : Component, OutOfShieldHook {
  int shown = 0;
  void ShowOutofShield() override { ++shown; }
};

// A button with two pictures, the count label and the add-more sign, as the heads-up display has it.
nlohmann::json ButtonObjects() {
  return nlohmann::json::parse(R"([
    {"name": "ShieldUI", "components": [{"type": "Canvas"}], "children": [
      {"id": "pic1", "name": "ShieldPic", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"id": "pic2", "name": "ShieldRim", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"id": "count", "name": "ShieldCount", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
      {"id": "more", "name": "AddMore", "components": [{"type": "RectTransform"}]},
      {"name": "ShieldButton", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "ShieldButton",
        "pics": [{"ref": "pic1", "component": "Image"}, {"ref": "pic2", "component": "Image"}],
        "shieldCountText": {"ref": "count", "component": "Text"}, "addmore": {"ref": "more"}}]}]}])");
}

class ShieldButtonTest : public HeroTest {
 protected:
  ShieldButton& Button() { return *engine_->FindObjectOfType<ShieldButton>(); }
  Text& Count() { return *engine_->Find("ShieldCount")->GetComponent<Text>(); }
  bool SignShown() {
    GameObject* more = nullptr;
    for (Transform* c : engine_->Find("ShieldUI")->transform().children())
      if (c->gameObject().name() == "AddMore") more = &c->gameObject();
    return more && more->activeSelf();
  }
  // The button's label and both pictures wear `tint`.
  void ExpectTint(Color tint) {
    EXPECT_EQ(Count().color, tint);
    for (const char* name : {"ShieldPic", "ShieldRim"}) EXPECT_EQ(engine_->Find(name)->GetComponent<Image>()->color, tint);
  }
};

TEST_F(ShieldButtonTest, WithNoShieldsItIsGreyWithTheSignAndOpensTheDialog) {
  LoadLevel(0, ButtonObjects());
  EXPECT_EQ(Count().text, "0");
  ExpectTint({0.5f, 0.5f, 0.5f, 1});
  EXPECT_TRUE(SignShown());

  // No dialog in the scene: the press does nothing.
  const size_t mark = engine_->GetSystem<AudioSystem>()->Mark();
  Button().ClickShield();
  auto& probe = engine_->CreateObject("OutOfShield").AddComponent<DialogProbe>();
  Button().ClickShield();
  Frames(1);
  EXPECT_EQ(probe.shown, 1);
  EXPECT_FALSE(HeroC()->isBarrierActive);
  EXPECT_FALSE(Button().isBarriered);
  EXPECT_EQ(Record()->barrier, 0);
  EXPECT_FALSE(engine_->GetSystem<AudioSystem>()->WasPlayed("powerup_pickup", mark));

  // A reward raises the count; the button is refreshed by whoever gave it.
  Record()->barrier = 5;
  Button().ChangeButtonImage();
  EXPECT_EQ(Count().text, "5");
  ExpectTint({1, 1, 1, 1});
  EXPECT_FALSE(SignShown());
}

TEST_F(ShieldButtonTest, OnePressRaisesTheShieldAndASecondDoesNothing) {
  LoadLevel(3, ButtonObjects());
  ExpectTint({1, 1, 1, 1});
  EXPECT_FALSE(SignShown());
  size_t mark = engine_->GetSystem<AudioSystem>()->Mark();
  Button().ClickShield();
  Frames(1);
  EXPECT_TRUE(engine_->GetSystem<AudioSystem>()->WasPlayed("powerup_pickup", mark));
  EXPECT_TRUE(HeroC()->isBarrierActive);
  EXPECT_TRUE(HeroC()->tempBarrier);
  EXPECT_EQ(Record()->barrier, 2);
  EXPECT_EQ(Count().text, "2");

  // Again, and again after the shield broke: no sound, no cost, no shield.
  for (bool broken : {false, true}) {
    if (broken) HeroC()->TakeHit("enemy");
    mark = engine_->GetSystem<AudioSystem>()->Mark();
    Button().ClickShield();
    Frames(1);
    EXPECT_FALSE(engine_->GetSystem<AudioSystem>()->WasPlayed("powerup_pickup", mark));
    EXPECT_EQ(Record()->barrier, 2);
    EXPECT_EQ(HeroC()->isBarrierActive, !broken);
  }
}

TEST_F(ShieldButtonTest, TheLastShieldTurnsTheButtonGreyAndAGoneHeroSpendsNothing) {
  LoadLevel(1, ButtonObjects());
  Button().ClickShield();
  EXPECT_EQ(Record()->barrier, 0);
  ExpectTint({0.5f, 0.5f, 0.5f, 1});
  EXPECT_TRUE(SignShown());

  // A new attempt with a shield again, but the hero is gone before the press.
  LoadLevel(0, ButtonObjects());
  Record()->barrier = 2;
  Button().ChangeButtonImage();
  engine_->Destroy(&HeroC()->gameObject());
  Frames(1);
  Button().ClickShield();
  EXPECT_EQ(Record()->barrier, 2);
  EXPECT_FALSE(Button().isBarriered);
}

// A level loaded without the start scene has no record: the button keeps its authored look and a
// press raises nothing.
TEST_F(ShieldButtonTest, WithoutARecordAPressDoesNothing) {
  Load("level", SmallLevel(ButtonObjects()));
  Frames(2);
  ASSERT_FALSE(engine_->Find("PlayerData"));
  Count().text = "authored";
  Button().ChangeButtonImage();
  Button().ClickShield();
  Frames(1);
  EXPECT_EQ(Count().text, "authored");
  EXPECT_FALSE(HeroC()->isBarrierActive);
  EXPECT_FALSE(Button().isBarriered);
}

TEST_F(ShieldButtonTest, TheSpentShieldIsNotSavedUntilTheRecordIs) {
  LoadLevel(4, ButtonObjects());
  auto& files = engine_->GetSystem<StorageService>()->files();
  auto before = files.ReadAllBytes("playerdata.dat");
  Button().ClickShield();
  Frames(5);
  EXPECT_EQ(Record()->barrier, 3);
  auto after = files.ReadAllBytes("playerdata.dat");
  ASSERT_EQ(before.ok(), after.ok());
  if (before.ok()) { EXPECT_EQ(before.value(), after.value()); }
  ASSERT_TRUE(Record()->SaveData().ok());
  auto saved = SaveManager::ReadSaveText(*engine_);
  ASSERT_TRUE(saved.has_value());
  EXPECT_NE(saved->find("\"barrier\":3"), std::string::npos) << *saved;
}

}  // namespace
}  // namespace orv::test
