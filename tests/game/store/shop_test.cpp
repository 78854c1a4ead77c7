// The shop and the purchase adapter: each pack's grant, saved and shown wherever the player is; buying
// before the store is ready; a purchase the game does not know; a purchase left pending, delivered
// after a restart and paid once; the offline covers and notice; the back key over the menu, a level and
// the game-over overlay.
#include "game/store/shop_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/flow/game_over_manager.h"
#include "game/level/notice.h"
#include "game/store/iap_manager.h"
#include "game/store/out_of_heart.h"
#include "game/store/out_of_shield.h"
#include "game/store/paid_purchases.h"
#include "platform/storage/file_storage.h"
#include "store_fixture.h"

namespace orv::test {
namespace {

// Fixture for the shop tests. It adds slices of the engine's log, because the adapter reports
// requests, grants and refusals as log lines and a test must tell its own lines from earlier ones.
class ShopTest : public StoreTest {
 protected:
  // Looks the shop up again on each call, so a test that closes and reopens the shop gets the
  // current one. The Shop scene must be loaded, since the result is dereferenced unchecked.
  ShopManager& Shop() { return *Find<ShopManager>(); }
  // The log lines written since `from`.
  std::vector<std::string> LinesSince(size_t from) {
    const auto& lines = engine_->log().Lines();
    // The clamp keeps the start iterator in range when the log is now shorter than the mark: from
    // 40 with 38 lines gives an empty list. The lines are copied, so the result stays valid as the
    // log grows.
    return {lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end()};
  }
  // Matches a whole line, not a part of one, so "Shield 8 success" is not found inside a longer
  // message.
  bool HasLine(size_t from, const std::string& text) {
    auto lines = LinesSince(from);
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }
};

TEST_F(ShopTest, EachPackGrantsItsAmountSavesAndRefreshesWhatIsOnScreen) {
  // Each row pays into one count and has 0 for the other, so the checks below also catch a pack
  // that changes the wrong count.
  const struct {
    void (ShopManager::*buy)();
    const char* product;
    int shields, hearts;
    const char* line;
  } rows[] = {
      {&ShopManager::Buy8Shield, "shield_8", 8, 0, "Shield 8 success"},
      {&ShopManager::Buy30Shield, "shield_30", 30, 0, "Shield 30 success"},
      {&ShopManager::Buy99Shield, "shield_99", 99, 0, "Shield 99 success"},
      {&ShopManager::Buy8Heart, "heart_8", 0, 8, "Heart 8 success"},
      {&ShopManager::Buy30Heart, "heart_30", 0, 30, "Heart 30 success"},
      {&ShopManager::Buy99Heart, "heart_99", 0, 99, "Heart 99 success"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.product);
    // The starting counts differ so that a swap of the two would show: shield_8 must end at 9 and
    // 2, heart_8 at 1 and 10.
    StartLevel(1, 2);
    DieAfterCheckPoint();  // the shop lies over the game-over overlay, as from the out-of-hearts dialog
    OpenShop();
    // Marked after the shop has opened, so lines from the level or the shop starting up cannot
    // satisfy the checks below.
    const size_t from = engine_->log().Lines().size();
    (Shop().*row.buy)();
    // Checked before a frame runs: the request is logged inside the button's call, while the grant
    // is looked for after the next two frames.
    EXPECT_TRUE(HasLine(from, std::string("Purchasing product asychronously: '") + row.product + "'"));
    Frames(2);
    EXPECT_TRUE(HasLine(from, row.line));
    EXPECT_EQ(Record().barrier, 1 + row.shields);
    EXPECT_EQ(Record().heart, 2 + row.hearts);
    EXPECT_EQ(Saved(), std::make_pair(1 + row.shields, 2 + row.hearts));
    EXPECT_EQ(TextOf("ShieldCountText"), std::to_string(1 + row.shields));
    EXPECT_EQ(TextOf("HeartCountText"), std::to_string(2 + row.hearts));
    if (row.shields) {  // the level's shield button
      EXPECT_EQ(TextOf("ShieldCount"), std::to_string(1 + row.shields));
    }
    EXPECT_EQ(TextOf("HeartText"), std::to_string(2 + row.hearts));    // the game-over heart count
    // Empty means the purchase was answered complete. One still listed here would be delivered
    // again at the next start.
    EXPECT_TRUE(store().unfinished().empty());
  }
}

TEST_F(ShopTest, APurchaseArrivingAfterTheShopClosedIsStillPaidOut) {
  StartLevel(0, 0);
  OpenShop();
  // Set once the level and the shop are up, so the delay falls on the purchase. The shop is
  // unloaded at once and 12 frames outlast the 10, so the grant arrives with no shop to receive
  // it.
  store().settings().delayFrames = 10;
  Shop().Buy30Shield();
  engine_->sceneManager().UnloadSceneAsync("Shop");
  Frames(12);
  EXPECT_FALSE(engine_->sceneManager().IsLoaded("Shop"));
  EXPECT_EQ(Record().barrier, 30);
  EXPECT_EQ(Saved().first, 30);
  // The level's own shield button is refreshed by the grant, without the shop's help.
  EXPECT_EQ(TextOf("ShieldCount"), "30");
}

TEST_F(ShopTest, BeforeTheStoreIsReadyBuyingOnlySaysSoAndPricesKeepTheirSceneText) {
  // The delay is set in the boot callback because it has to be in place when the store starts; set
  // after the level loads, it could come too late.
  Boot([&] { store().settings().delayFrames = 600; });  // the store is slow to start
  Load("level", StoreLevel());
  Frames(3);
  ASSERT_FALSE(IAPManager::IsInitialized());
  OpenShop();
  EXPECT_EQ(TextOf("ShieldPack8Price"), "BUY");
  const size_t from = engine_->log().Lines().size();
  Shop().Buy8Shield();
  Frames(3);
  // Compares the full list, not just one line, so a purchase request or a grant logged in these
  // three frames would fail the test.
  EXPECT_EQ(LinesSince(from), (std::vector<std::string>{"BuyProductID FAIL. Not initialized."}));
  EXPECT_EQ(Record().barrier, 0);
  // Opened again once the store is ready, the shop shows the store's prices.
  store().settings().delayFrames = 1;
  engine_->sceneManager().UnloadSceneAsync("Shop");
  // With the frames already run, this exceeds the 600-frame delay set at boot.
  Frames(600);
  ASSERT_TRUE(IAPManager::IsInitialized());
  OpenShop();
  EXPECT_EQ(TextOf("ShieldPack8Price"), "$0.99");
  EXPECT_EQ(TextOf("HeartPack99Price"), "$7.99");
}

TEST_F(ShopTest, AFailedInitialisationIsTriedAgainWhenTheShopOpens) {
  Boot([&] { store().settings().initFailure = InitializationFailureReason::PurchasingUnavailable; });
  Load("level", StoreLevel());
  Frames(3);
  EXPECT_TRUE(LogHas("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
  ASSERT_FALSE(IAPManager::IsInitialized());
  // Cleared before the shop opens, so the second attempt can succeed. The assertion above makes
  // sure that the first one really failed.
  store().settings().initFailure.reset();
  OpenShop();  // the shop's own adapter starts
  Frames(2);
  EXPECT_TRUE(IAPManager::IsInitialized());
  EXPECT_TRUE(LogHas("OnInitialized: PASS"));
}

TEST_F(ShopTest, AFailedPurchaseOnlyWritesItsReason) {
  StartLevel(0, 0);
  OpenShop();
  store().settings().purchase = LocalStoreSettings::Outcome::Fail;
  store().settings().failure = PurchaseFailureReason::UserCancelled;
  Shop().Buy99Heart();
  Frames(2);
  EXPECT_TRUE(LogHas("OnPurchaseFailed: FAIL. Product: 'orvalen.heart_99', PurchaseFailureReason: UserCancelled"));
  EXPECT_EQ(Record().heart, 0);
  // A refused purchase goes to the log alone; the player sees no notice.
  EXPECT_EQ(engine_->FindObjectsOfType<Notice>().size(), 0u);
}

TEST_F(ShopTest, AProductTheGameDoesNotKnowGrantsNothingAndIsAnsweredComplete) {
  // A purchase of a product the game has never sold, left with the store by an earlier run.
  ASSERT_TRUE(store().unfinished().empty());
  // Opened on the same data folder as the game, so the store's state can be planted before the
  // boot that reads it.
  FileStorage files(data_.path());
  ASSERT_TRUE(files.WriteAllText(LocalStoreService::StateFile,
                                 R"({"nextTransaction": 2, "unfinished": [{"transactionId": "local-1", "productId": "gems_10"}]})")
                  .ok());
  Boot();
  // The planted purchase is waiting after the boot and is handed over once a level is running.
  // Without this check, the empty list at the end would prove nothing.
  ASSERT_EQ(store().unfinished().size(), 1u);
  Load("level", StoreLevel());
  Frames(3);
  EXPECT_TRUE(LogHas("ProcessPurchase: FAIL. Unrecognized product: 'gems_10'"));
  EXPECT_EQ(Record().barrier, 0);
  EXPECT_EQ(Record().heart, 0);
  // Answered complete although nothing was granted; otherwise the unknown product would come back
  // at each start.
  EXPECT_TRUE(store().unfinished().empty());
}

// Walks through the three answers in turn: store not ready, platform without restore, and a
// restore that runs but brings nothing back.
TEST_F(ShopTest, RestoringSaysWhyItCannotOrThatNothingCameBack) {
  Boot([&] { store().settings().delayFrames = 600; });
  Load("level", StoreLevel());
  Frames(2);
  Find<IAPManager>()->RestorePurchases();
  EXPECT_TRUE(LogHas("RestorePurchases FAIL. Not initialized."));
  Boot();
  Load("level", StoreLevel());
  Frames(3);
  Find<IAPManager>()->RestorePurchases();
  // The platform name is taken from the store service, so the expected line fits whichever machine
  // runs the test.
  EXPECT_TRUE(LogHas("RestorePurchases FAIL. Not supported on this platform. Current = " + LocalStoreService::ThisPlatform()));
  store().settings().platform = "iOS";
  Find<IAPManager>()->RestorePurchases();
  EXPECT_TRUE(LogHas("RestorePurchases started ..."));
  // The restore's result comes through the store on a later frame, unlike the two refusals above,
  // which are logged within the call.
  Frames(2);
  EXPECT_TRUE(LogHas("RestorePurchases continuing: True. If no further messages, no purchases available to restore."));
  EXPECT_EQ(Record().barrier, 0);
  EXPECT_EQ(Record().heart, 0);
}

TEST_F(ShopTest, APendingPurchaseIsDeliveredAfterARestartAndPaidOnce) {
  StartLevel(0, 0);
  // Writes the zero counts out first, so the 8 hearts found after the restart can come from
  // nothing but the delivered pack.
  ASSERT_TRUE(Record().SaveData().ok());
  OpenShop();
  store().settings().purchase = LocalStoreSettings::Outcome::Pending;  // awaiting approval
  Shop().Buy8Heart();
  Frames(3);
  EXPECT_EQ(Record().heart, 0);
  ASSERT_EQ(store().unfinished().size(), 1u);

  Boot();  // the app starts again
  Load("level", StoreLevel());
  Frames(3);
  EXPECT_TRUE(LogHas("Heart 8 success"));
  EXPECT_EQ(Record().heart, 8);
  EXPECT_EQ(Saved().second, 8);
  EXPECT_TRUE(store().unfinished().empty());

  Boot();  // and again: nothing comes twice
  Load("level", StoreLevel());
  Frames(3);
  // Relies on the log starting afresh with the boot, since the previous start did write this line.
  EXPECT_FALSE(LogHas("Heart 8 success"));
  EXPECT_EQ(Record().heart, 8);
}

// A store that delivers a transaction again (after a crash between the grant and the answer, a restore,
// or twice in one start) pays nothing the second time: the ids paid are kept in the data folder.
TEST_F(ShopTest, EachTransactionPaysOnce) {
  FileStorage files(data_.path());
  ASSERT_TRUE(files.WriteAllText(LocalStoreService::StateFile,
                                 R"({"nextTransaction": 3, "unfinished": [{"transactionId": "local-2", "productId": "heart_8"}]})")
                  .ok());
  // One id per line. local-2 stands both here and among the unfinished purchases, which is the
  // state left by a crash after the grant but before the answer to the store.
  ASSERT_TRUE(files.WriteAllText(PaidPurchases::FileName, "local-1\nlocal-2\n").ok());
  Boot();
  Load("level", StoreLevel());
  Frames(3);
  EXPECT_EQ(Record().heart, 0) << "local-2 was paid before the crash";
  EXPECT_TRUE(LogHas("ProcessPurchase: transaction 'local-2' was already paid"));
  EXPECT_TRUE(store().unfinished().empty()) << "and is answered complete";

  // Handed straight to the adapter without going through the store. The last field is the
  // transaction id, the part that decides whether it was paid before.
  Product product{"shield_8", "shield_8", ProductType::Consumable, true, "", "", "store-77"};
  EXPECT_EQ(IAPManager::ProcessPurchase(*engine_, product), PurchaseProcessingResult::Complete);
  // The repeat is answered complete as well, so a store would stop delivering it, but it adds
  // nothing: the count stays at 8, not 16.
  EXPECT_EQ(IAPManager::ProcessPurchase(*engine_, product), PurchaseProcessingResult::Complete);
  EXPECT_EQ(Record().barrier, 8) << "the same transaction twice in one start";
  // The new id is added after the old ones, and once, despite two calls.
  EXPECT_EQ(ToText(files.ReadAllBytes(PaidPurchases::FileName).value()), "local-1\nlocal-2\nstore-77\n");
}

TEST_F(ShopTest, APackWhoseGrantCannotBeSavedStaysWithTheStore) {
  StartLevel(0, 0);
  OpenShop();
  // The store keeps the purchase (the first write), then the record's save fails (every write after).
  engine_->GetSystem<StorageService>()->files().SetFaultHookForTesting(
      [writes = 0](FileStorage::WriteStep step) mutable { return step == FileStorage::WriteStep::CreateTemp && ++writes > 1; });
  // The hook counts CreateTemp steps alone, so the other steps of a write do not move the counter.
  // Write 1 gives 1 > 1, false, and passes; write 2 gives 2 > 1, true, and fails.
  Shop().Buy30Heart();
  Frames(2);
  // An empty hook takes the fault away, so later saves go through.
  engine_->GetSystem<StorageService>()->files().SetFaultHookForTesting({});
  EXPECT_EQ(Record().heart, 0) << "no grant the next start would not have";
  EXPECT_TRUE(LogHas("IAPManager: the record could not be saved; \"heart_30\" stays with the store and arrives again"));
  ASSERT_EQ(store().unfinished().size(), 1u) << "answered pending";

  Boot();
  Load("level", StoreLevel());
  Frames(3);
  // The pack is paid in full this time, so the failed attempt must not have left its transaction
  // among the paid ids, or it would be refused here as a repeat.
  EXPECT_EQ(Record().heart, 30);
  EXPECT_EQ(Saved().second, 30);
  EXPECT_TRUE(store().unfinished().empty());
}

TEST_F(ShopTest, CountsStopAtTheTopOfTheirRangeInsteadOfWrapping) {
  // 47 below the top of a 32-bit signed int: 2147483600 + 99 would be 2147483699, 52 too many, so
  // both counts must stop at 2147483647.
  StartLevel(2147483600, 2147483600);
  OpenShop();
  Shop().Buy99Shield();
  Frames(2);
  Shop().Buy99Heart();
  Frames(2);
  EXPECT_EQ(Record().barrier, 2147483647);
  EXPECT_EQ(Record().heart, 2147483647);
  EXPECT_EQ(Saved(), std::make_pair(2147483647, 2147483647));
}

TEST_F(ShopTest, OfflineTheVideoButtonsAreCoveredAndEveryButtonGivesOneOfflineNotice) {
  StartLevel(0, 0);
  SetOnline(false);
  OpenShop();
  EXPECT_NE(engine_->Find("ShieldAdsInternet"), nullptr);
  EXPECT_NE(engine_->Find("HeartAdsInternet"), nullptr);
  // Two pack buttons and two video buttons, each pressed twice within a frame, so a second notice
  // would show in the count.
  for (void (ShopManager::*press)() : {&ShopManager::Buy8Shield, &ShopManager::Buy30Heart, &ShopManager::WatchFreeShield,
                                       &ShopManager::WatchFreeHeart}) {
    (Shop().*press)();
    (Shop().*press)();
    Frames(1);
    EXPECT_EQ(engine_->FindObjectsOfType<Notice>().size(), 1u);
    EXPECT_EQ(TextOf("NoticeText"), "You're offline, Please check your network connection.");
    EXPECT_EQ(CanvasOf("Notice"), "ShopCanvas");
    EXPECT_EQ(engine_->Find(RewardedVideoScreen::ScreenName), nullptr);
    Frames(160);  // the shop does not change the time scale: 2.5 game seconds at the level's 0.95
    // The notice has to be gone before the next button is tried, or the count of 1 there could be
    // the old notice.
    EXPECT_EQ(engine_->FindObjectsOfType<Notice>().size(), 0u);
  }
  // The pack buttons were stopped before reaching the store, so no purchase is waiting to go
  // through once the player is online.
  EXPECT_EQ(store().pendingCount(), 0u);
  SetOnline(true);
  engine_->sceneManager().UnloadSceneAsync("Shop");
  // Lets the unload finish, so the shop opened next is a new one that looks at the connection
  // again.
  Frames(1);
  OpenShop();
  EXPECT_EQ(engine_->Find("ShieldAdsInternet"), nullptr);
}

TEST_F(ShopTest, TheBackKeyClosesTheShopAndLeavesTheScreenUnderIt) {
  {
    SCOPED_TRACE("over the menu");
    StartMenu();
    MainMenuManager::Instance->OpenShop();
    Frames(2);
    ASSERT_TRUE(engine_->sceneManager().IsLoaded("Shop"));
    EXPECT_EQ(engine_->Find("MainPanel"), nullptr);
    engine_->input().Press(Control::Back);
    Frames(2);
    EXPECT_FALSE(engine_->sceneManager().IsLoaded("Shop"));
    EXPECT_NE(engine_->Find("MainPanel"), nullptr);
    EXPECT_TRUE(MainMenuManager::Instance->isInMenu());
    // The press that closes the shop must not also count as the menu's own back key and quit the
    // game.
    EXPECT_FALSE(engine_->quitRequested());
  }
  {
    SCOPED_TRACE("over a level, from the out-of-shields dialog");
    StartLevel(0, 0);
    Find<OutOfShield>()->ShowOutofShield();
    Find<OutOfShield>()->OpenShop();
    Frames(2);
    ASSERT_TRUE(engine_->sceneManager().IsLoaded("Shop"));
    engine_->input().Press(Control::Back);
    Frames(2);
    EXPECT_FALSE(engine_->sceneManager().IsLoaded("Shop"));
    EXPECT_TRUE(engine_->sceneManager().IsLoaded("level"));
    EXPECT_EQ(engine_->Find("OutofShieldPanel"), nullptr);
    // The level manager hears the same press: the level pauses.
    EXPECT_TRUE(Manager()->isPaused);
  }
  {
    SCOPED_TRACE("over the game-over overlay, from the out-of-hearts dialog");
    StartLevel(0, 0);
    DieAfterCheckPoint();
    // With no heart left this opens the out-of-hearts panel, whose shop button is used next.
    GameOverManager::Instance->CheckPoint();
    Find<OutOfHeart>()->OpenShop();
    Frames(2);
    ASSERT_TRUE(engine_->sceneManager().IsLoaded("Shop"));
    engine_->input().Press(Control::Back);
    Frames(2);
    EXPECT_FALSE(engine_->sceneManager().IsLoaded("Shop"));
    EXPECT_TRUE(engine_->sceneManager().IsLoaded("GameOver"));  // not left for the menu
    EXPECT_EQ(engine_->Find("OutofHeartPanel"), nullptr);
    // A second press, with nothing over the overlay, is the overlay's.
    engine_->input().Press(Control::Back);
    // The same key now leaves the overlay, which shows that the first press was kept from it by
    // the open shop.
    Frames(2);
    EXPECT_FALSE(engine_->sceneManager().IsLoaded("GameOver"));
    EXPECT_TRUE(engine_->sceneManager().IsLoaded("MainMenu"));
  }
}

}  // namespace
}  // namespace orv::test
