// The rewarded-video adapter: the not-ready notice (once while it lasts, through the menu or the level),
// a video closed without its reward granting nothing and a new one loading, and each ad type's grant —
// saved inside the notification — with the pop-up shown by the screen that asked, on the right canvas,
// in its next frame: the menu (and its shop), a level's out-of-shields dialog, the game-over overlay's
// out-of-hearts dialog (and the shop over it).
#include "game/store/admob_manager.h"

#include <gtest/gtest.h>

#include "game/flow/game_over_manager.h"
#include "game/level/notice.h"
#include "game/hero/shield_button.h"
#include "game/store/out_of_heart.h"
#include "game/store/out_of_shield.h"
#include "game/store/shop_manager.h"
#include "store_fixture.h"

namespace orv::test {
namespace {

class AdmobManagerTest : public StoreTest {
 protected:
  size_t Notices() { return engine_->FindObjectsOfType<Notice>().size(); }
};

TEST_F(AdmobManagerTest, AVideoNotReadyGivesOneNoticeWhileItLastsAndShowsNothing) {
  enum Where { Menu, Level, GameOver, ShopOverLevel };
  const struct {
    const char* name;
    Where where;
    void (AdmobManager::*offer)();
    const char* canvas;
  } rows[] = {
      {"the menu's daily offer", Menu, &AdmobManager::ShowDailyAd, "MenuCanvas"},
      // The list gives the level's first canvas; the shield's own canvas (the dialog's, with its count
      // showing) draws above it, so the notice goes there, never under the screen that asked.
      {"the level's dialog", Level, &AdmobManager::ShowShieldAdInGame, "ShieldHUD"},
      {"the game-over overlay's dialog", GameOver, &AdmobManager::ShowHeartAdGameOver, "GameOverCanvas"},
      // No menu is alive to own the notice: the adapter shows it on the shop.
      {"the shop over a level", ShopOverLevel, &AdmobManager::ShowHeartAd, "ShopCanvas"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Boot([&] { ads().settings().loadFrames = 600; });  // the video is still loading
    if (row.where == Menu)
      Load("MainMenu", SmallMenu());
    else
      Load("level", StoreLevel());
    Frames(2);
    if (row.where == GameOver) DieAfterCheckPoint();
    if (row.where == ShopOverLevel) OpenShop();
    (Ads().*row.offer)();
    (Ads().*row.offer)();
    Frames(1);
    EXPECT_EQ(Notices(), 1u);
    EXPECT_EQ(TextOf("NoticeText"), "Video is not ready yet. Please try again");
    EXPECT_EQ(CanvasOf("Notice"), row.canvas);
    EXPECT_EQ(engine_->Find(RewardedVideoScreen::ScreenName), nullptr);
    EXPECT_TRUE(Ads().adstype.empty());
    Frames(170);  // 2.5 game seconds (the level's time scale is 0.95)
    EXPECT_EQ(Notices(), 0u);
    (Ads().*row.offer)();
    Frames(1);
    EXPECT_EQ(Notices(), 1u);
  }
}

TEST_F(AdmobManagerTest, AFailedFirstLoadLeavesEveryOfferNotReadyUntilTheAdapterStartsAgain) {
  Boot([&] { ads().settings().isLoadFailing = true; });
  Load("level", StoreLevel());
  Frames(4);
  ads().settings().isLoadFailing = false;
  Frames(10);
  Ads().ShowShieldAdInGame();
  Frames(1);
  EXPECT_EQ(Notices(), 1u);
  EXPECT_EQ(ads().loadsStarted(), 1);  // no new load was tried
}

TEST_F(AdmobManagerTest, AVideoClosedWithoutItsRewardGrantsNothingAndANewOneLoads) {
  StartLevel(0, 0);
  auto first = Ads().rewardedAd;
  Ads().ShowShieldAdInGame();
  ASSERT_NE(engine_->Find(RewardedVideoScreen::ScreenName), nullptr);
  Frames(5);
  engine_->Find(RewardedVideoScreen::ScreenName)->GetComponent<RewardedVideoScreen>()->Close();
  Frames(1);
  EXPECT_EQ(Record().barrier, 0);
  EXPECT_EQ(Find<OutOfShield>()->ads, "");
  EXPECT_EQ(Ads().adstype, "Shield");  // kept until the next show overwrites it
  ASSERT_NE(Ads().rewardedAd, nullptr);
  EXPECT_NE(Ads().rewardedAd, first);
  EXPECT_EQ(Ads().rewardedAd->state(), RewardedVideoState::Loading);
  Frames(3);
  EXPECT_TRUE(Ads().rewardedAd->IsLoaded());
  EXPECT_EQ(ads().loadsStarted(), 2);
}

TEST_F(AdmobManagerTest, EachMenuOfferPaysFiveAndTheMenuShowsItsPopUpOnTheShopWhenOpen) {
  const struct {
    const char* name;
    void (AdmobManager::*offer)();
    int shields, hearts;
    bool isShopOpen;
    const char* adType;
    const char* popUp;
    const char* canvas;
  } rows[] = {
      {"daily", &AdmobManager::ShowDailyAd, 5, 5, false, "Daily", "AdsDailyRewardPopUp", "MenuCanvas"},
      {"free shields in the shop", &AdmobManager::ShowShieldAd, 5, 0, true, "Shield", "AdsShieldRewardPopUp", "ShopCanvas"},
      {"free hearts in the shop", &AdmobManager::ShowHeartAd, 0, 5, true, "Heart", "AdsHeartRewardPopUp", "ShopCanvas"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    StartMenu();
    Record().barrier = 2;
    Record().heart = 3;
    ASSERT_TRUE(Record().SaveData().ok());
    if (row.isShopOpen) OpenShop();
    (Ads().*row.offer)();
    WatchToTheEnd();
    // Granted and saved inside the notification; the pop-up waits for the menu's next frame.
    EXPECT_EQ(Record().barrier, 2 + row.shields);
    EXPECT_EQ(Record().heart, 3 + row.hearts);
    EXPECT_EQ(Saved(), std::make_pair(2 + row.shields, 3 + row.hearts));
    EXPECT_EQ(MainMenuManager::Instance->adsPopUpType, row.adType);
    EXPECT_EQ(Ads().adstype, "");
    EXPECT_EQ(engine_->Find(row.popUp), nullptr);
    Frames(1);
    EXPECT_EQ(CanvasOf(row.popUp), row.canvas);
    if (row.isShopOpen) {
      EXPECT_EQ(TextOf("ShieldCountText"), std::to_string(2 + row.shields));
      EXPECT_EQ(TextOf("HeartCountText"), std::to_string(3 + row.hearts));
    }
  }
}

TEST_F(AdmobManagerTest, AShieldVideoFromTheLevelsDialogPaysFiveShowsThePopUpRefreshesTheButtonAndCloses) {
  for (bool isShopOpen : {false, true}) {
    SCOPED_TRACE(isShopOpen ? "from the shop over the level" : "from the dialog");
    StartLevel(0);
    auto* dialog = Find<OutOfShield>();
    Find<ShieldButton>()->ClickShield();
    ASSERT_NE(engine_->Find("OutofShieldPanel"), nullptr);
    if (isShopOpen) {
      dialog->OpenShop();
      Frames(2);
      Find<ShopManager>()->WatchFreeShield();
    } else {
      dialog->WatchAds();
    }
    WatchToTheEnd();
    EXPECT_EQ(Record().barrier, 5);
    EXPECT_EQ(Saved().first, 5);
    EXPECT_EQ(dialog->ads, "Shield");
    Frames(1);
    EXPECT_EQ(dialog->ads, "");
    EXPECT_EQ(CanvasOf("AdsShieldRewardPopUp"), isShopOpen ? "ShopCanvas" : "HUD");  // the HUD is the first canvas
    EXPECT_EQ(TextOf("ShieldCount"), "5");
    EXPECT_EQ(engine_->Find("OutofShieldPanel"), nullptr);
    if (isShopOpen) {
      EXPECT_EQ(TextOf("ShieldCountText"), "5");
    }
    EXPECT_EQ(Notices(), 0u);
  }
}

TEST_F(AdmobManagerTest, AHeartVideoFromTheOutOfHeartsDialogPaysFiveAndUpdatesTheOverlay) {
  for (bool isShopOpen : {false, true}) {
    SCOPED_TRACE(isShopOpen ? "from the shop over the overlay" : "from the dialog");
    StartLevel(0, 0);
    DieAfterCheckPoint();
    GameOverManager::Instance->CheckPoint();  // no heart: the out-of-hearts panel
    auto* dialog = Find<OutOfHeart>();
    ASSERT_NE(dialog, nullptr);
    if (isShopOpen) {
      dialog->OpenShop();
      Frames(2);
      Find<ShopManager>()->WatchFreeHeart();
    } else {
      dialog->WatchAds();
    }
    WatchToTheEnd();
    EXPECT_EQ(Record().heart, 5);
    EXPECT_EQ(Saved().second, 5);
    Frames(1);
    EXPECT_EQ(CanvasOf("AdsHeartRewardPopUp"), isShopOpen ? "ShopCanvas" : "GameOverCanvas");
    EXPECT_EQ(TextOf("HeartText"), "5");
    EXPECT_EQ(engine_->Find("OutofHeartPanel"), nullptr);
    if (isShopOpen) {
      EXPECT_EQ(TextOf("HeartCountText"), "5");
    }
    EXPECT_EQ(Notices(), 0u);  // the video was shown: no not-ready notice
  }
}

TEST_F(AdmobManagerTest, AHeartVideoFromTheShopOverALevelPaysButNoScreenShowsAPopUp) {
  StartLevel(0, 0);
  OpenShop();
  Find<ShopManager>()->WatchFreeHeart();
  WatchToTheEnd();
  Frames(2);
  EXPECT_EQ(Record().heart, 5);
  EXPECT_EQ(Saved().second, 5);
  EXPECT_EQ(engine_->Find("AdsHeartRewardPopUp"), nullptr);
  EXPECT_EQ(TextOf("HeartCountText"), "0");  // as before, until the shop opens again
}

}  // namespace
}  // namespace orv::test
