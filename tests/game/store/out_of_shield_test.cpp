// The out-of-shields dialog of a level: the shield button opens it with no shield left, with its online
// or its offline content; the back key and its buttons close it; its shop button opens the shop over
// the running level.
#include "game/store/out_of_shield.h"

#include <gtest/gtest.h>

#include "game/hero/shield_button.h"
#include "store_fixture.h"

namespace orv::test {
namespace {

class OutOfShieldTest : public StoreTest {};

TEST_F(OutOfShieldTest, TheShieldButtonOpensItWithNoShieldLeftShowingOnlineOrOfflineContent) {
  for (bool isOnline : {true, false}) {
    SCOPED_TRACE(isOnline ? "online" : "offline");
    SetOnline(true);
    StartLevel(0);
    SetOnline(isOnline);
    EXPECT_EQ(engine_->Find("OutofShieldPanel"), nullptr);  // hidden when the level starts
    Find<ShieldButton>()->ClickShield();
    ASSERT_NE(engine_->Find("OutofShieldPanel"), nullptr);
    EXPECT_EQ(engine_->Find("WatchShieldVideoButton") != nullptr, isOnline);
    EXPECT_EQ(engine_->Find("OfflineHint") != nullptr, !isOnline);
    // Chosen when it opens, not while it shows.
    SetOnline(!isOnline);
    Frames(2);
    EXPECT_EQ(engine_->Find("WatchShieldVideoButton") != nullptr, isOnline);
    // The level runs on behind it.
    EXPECT_FALSE(Manager()->isPaused);
  }
}

TEST_F(OutOfShieldTest, WithAShieldTheButtonMakesOneAndTheDialogStaysShut) {
  StartLevel(1);
  Find<ShieldButton>()->ClickShield();
  EXPECT_EQ(engine_->Find("OutofShieldPanel"), nullptr);
  EXPECT_EQ(Record().barrier, 0);
  EXPECT_TRUE(HeroC()->isBarrierActive);
}

TEST_F(OutOfShieldTest, TheBackKeyAndTheCloseButtonHideIt) {
  StartLevel(0);
  auto* dialog = Find<OutOfShield>();
  dialog->ShowOutofShield();
  engine_->input().Press(Control::Back);
  Frames(1);
  EXPECT_EQ(engine_->Find("OutofShieldPanel"), nullptr);
  dialog->ShowOutofShield();
  ASSERT_NE(engine_->Find("CloseOutofShieldButton"), nullptr);
  dialog->ClosePanel();
  EXPECT_EQ(engine_->Find("OutofShieldPanel"), nullptr);
}

TEST_F(OutOfShieldTest, TheShopButtonHidesTheDialogAndOpensTheShopOverTheLevel) {
  StartLevel(0);
  auto* dialog = Find<OutOfShield>();
  dialog->ShowOutofShield();
  dialog->OpenShop();
  EXPECT_EQ(engine_->Find("OutofShieldPanel"), nullptr);
  Frames(2);
  EXPECT_TRUE(engine_->sceneManager().IsLoaded("Shop"));
  EXPECT_TRUE(engine_->sceneManager().IsLoaded("level"));
  EXPECT_EQ(TextOf("ShieldCountText"), "0");
}

}  // namespace
}  // namespace orv::test
