// The start scene and the main menu over the real scenes: first preference values and the mixer, the
// daily reward by local calendar day (fixed clock), the menu's states and the back key, the reward
// pop-ups after a rewarded video, the quick guide and the games service's buttons.
#include <gtest/gtest.h>

#include "game/ui/rate_app.h"
#include "platform/services/device_service.h"

#include "game/data/save_manager.h"
#include "game/level/notice.h"
#include "game/ui/get_item_popup.h"
#include "game/ui/quick_guide_button.h"
#include "game/ui/settings_manager.h"
#include "game/ui/store_hooks.h"
#include "menu_fixture.h"
#include "platform/services/local_games_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"

namespace orv::test {
namespace {

// Runs the start scene and the main menu in a full engine: a test sets preferences, the clock or
// the device service, loads a scene, steps frames, then reads back which objects are active, the
// preferences and the player record. Table-driven tests end each case with Restart(), which
// replaces the engine but keeps the data folder, so saved values reach the next case unless they
// are overwritten or deleted. Pointers and references taken from Menu(), the record or a service
// belong to one engine and must be fetched again after a restart. FakeStore takes the place of the
// video and shop behind their hook interfaces.
class StartScene : public MenuTest {};

TEST_F(StartScene, AFreshInstallStoresTheFirstValuesAndPlaysMusicAndSoundAtFullLevel) {
  // Something else left the mixer quiet; the start scene sets both volumes itself.
  mixer().SetFloat("music_volume", -20);
  mixer().SetFloat("sound_volume", -20);
  StartGame();
  EXPECT_EQ(Volume("music_volume"), 0);
  EXPECT_EQ(Volume("sound_volume"), 0);
  // Written to the file, so a second start sees them.
  Restart();
  // The default of -1 tells a missing key from a stored 0; with a default of 0 this check would
  // pass even if nothing had been written.
  EXPECT_EQ(prefs().GetInt("ControlSetting", -1), 0);
  EXPECT_EQ(prefs().GetInt("MusicSetting", -1), 1);
  EXPECT_EQ(prefs().GetInt("SoundSetting", -1), 1);
}

TEST_F(StartScene, StoredSwitchesAreKeptAndApplied) {
  struct Case {
    int music, sound, control;
    // Expected mixer levels in decibels: a switch at 1 gives 0 and a switch at 0 gives -80, so
    // music 1 with sound 0 expects 0 and -80.
    float musicDb, soundDb;
  } cases[] = {{0, 1, 1, -80, 0}, {1, 0, 0, 0, -80}, {0, 0, 1, -80, -80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << " sound " << c.sound);
    // All three keys are overwritten before the scene loads, so values left in the folder by the
    // previous case have no effect on this one.
    prefs().SetInt("MusicSetting", c.music);
    prefs().SetInt("SoundSetting", c.sound);
    prefs().SetInt("ControlSetting", c.control);
    StartGame();
    EXPECT_EQ(Volume("music_volume"), c.musicDb);
    EXPECT_EQ(Volume("sound_volume"), c.soundDb);
    EXPECT_EQ(prefs().GetInt("MusicSetting", -1), c.music);
    EXPECT_EQ(prefs().GetInt("SoundSetting", -1), c.sound);
    EXPECT_EQ(prefs().GetInt("ControlSetting", -1), c.control);
    Restart();
  }
}

class DailyReward : public MenuTest {
 protected:
  // The flag and the two labels must agree: the icon shows when the reward is ready, the shop text
  // when it is not. The ASSERT leaves only this helper, so a caller carries on after a missing
  // menu.
  void ExpectReady(bool ready) {
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->isDailyRewardReady, ready);
    EXPECT_EQ(Active("DailyRewardIcon"), ready);
    EXPECT_EQ(Active("ShopText"), !ready);
  }
};

// Whole calendar days are compared, not elapsed hours. With the clock at 15:30 on 23 December, a
// date stored for the 22nd makes the reward ready, both times stored on the 23rd do not, and the
// 24th holds it back.
TEST_F(DailyReward, ReadyOnceTheLocalDateHasPassedTheStoredOne) {
  now_ = At(2026, 12, 23, 15, 30);
  struct Case {
    const char* what;
    const char* stored;  // null: nothing stored
    bool ready;
  } cases[] = {
      {"first run", nullptr, true},
      {"collected today", "12/23/2026 12:00:00 AM", false},
      {"a stored time later today still counts as today", "12/23/2026 9:15:00 AM", false},
      {"collected yesterday", "12/22/2026 12:00:00 AM", true},
      {"collected last year", "12/23/2025 12:00:00 AM", true},
      {"the clock was set back: a date after today", "12/24/2026 12:00:00 AM", false},
      {"unreadable text counts as none stored", "yesterday-ish", true},
      {"an empty text counts as none stored", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A null leaves the key out altogether, while the empty string is stored as a value that
    // cannot be read as a date; the two are separate cases with the same result.
    if (c.stored) prefs().SetString("LastDailyReward", c.stored);
    OpenMenu();
    ExpectReady(c.ready);
    Restart();
    // Deleted after the restart because the new engine reads the same folder; a case that stores
    // nothing must not inherit the date of the case before it.
    prefs().DeleteKey("LastDailyReward");
  }
}

TEST_F(DailyReward, AnUnreadableDateIsLoggedAndReplacedWhenCollected) {
  prefs().SetString("LastDailyReward", "31/31/2026 25:00");
  OpenMenu();
  EXPECT_TRUE(engine_->log().Contains("31/31/2026 25:00"));
  // An unreadable date counts as none stored, so the reward is ready and this press collects it,
  // which overwrites the bad text.
  Menu()->OpenShop();
  // The day comes from the fixture's fixed clock, 15:30 on 23 December; the stored form drops the
  // time and keeps midnight.
  EXPECT_EQ(prefs().GetString("LastDailyReward"), "12/23/2026 12:00:00 AM");
}

TEST_F(DailyReward, TheShopButtonCollectsItOnceAndSavesEverything) {
  OpenMenu();
  PlayerData* record = PlayerData::Instance.get();
  // Different starting amounts keep the two counters apart: 5 of each turns 2 and 1 into 7 and 6,
  // and swapped fields would show.
  record->barrier = 2;
  record->heart = 1;
  // While the reward is ready, OpenShop() grants it and shows its pop-up instead of opening the
  // shop; the later press, with nothing left to collect, takes the other path.
  Menu()->OpenShop();
  EXPECT_EQ(record->barrier, 7);
  EXPECT_EQ(record->heart, 6);
  ExpectReady(false);
  EXPECT_TRUE(Active("DailyRewardPopUp"));
  EXPECT_FALSE(Menu()->isInMenu());
  EXPECT_EQ(prefs().GetString("LastDailyReward"), "12/23/2026 12:00:00 AM");
  EXPECT_FALSE(engine_->sceneManager().IsLoaded("Shop"));

  // The record and the date are on disk: a new run reads them back, and the reward waits for tomorrow.
  Restart();
  OpenMenu();
  // Read through Instance again, since `record` pointed into the engine that Restart() destroyed.
  EXPECT_EQ(PlayerData::Instance->barrier, 7);
  EXPECT_EQ(PlayerData::Instance->heart, 6);
  ExpectReady(false);

  // The next press opens the shop over the menu and grants nothing more.
  Menu()->OpenShop();
  Frames(2);
  EXPECT_EQ(PlayerData::Instance->barrier, 7);
  EXPECT_TRUE(engine_->sceneManager().IsLoaded("Shop"));
  EXPECT_FALSE(Menu()->isInMenu());
  EXPECT_FALSE(Active("MainPanel"));
}

TEST_F(DailyReward, StayingInTheMenuAcrossMidnightShowsNothingUntilTheMenuIsLoadedAgain) {
  now_ = At(2026, 12, 22, 23, 59, 50);
  OpenMenu();
  Menu()->OpenShop();
  Menu()->CloseDailyPopUp();
  EXPECT_EQ(prefs().GetString("LastDailyReward"), "12/22/2026 12:00:00 AM");
  // The menu's clock reads now_ through the fixture at each call, so this assignment moves the
  // time at once, 15 seconds on and into the next day.
  now_ = At(2026, 12, 23, 0, 0, 5);
  // Readiness is worked out when the menu starts, not in each frame, so the new day goes unnoticed
  // until the scene is loaded again below.
  Frames(30);
  ExpectReady(false);
  engine_->sceneManager().LoadScene("MainMenu");
  Frames(2);
  ExpectReady(true);
}

TEST_F(DailyReward, ThePopUpOffersTheVideoOnlyWithANetwork) {
  for (bool online : {true, false}) {
    SCOPED_TRACE(online ? "online" : "offline");
    // Set anew for each case, since every restart brings a new device service, and before the menu
    // and its pop-up open.
    device().isReachable = online;
    OpenMenu();
    // The record is saved with the reward and outlives Restart(), so the second case starts from
    // the raised amount; only the difference of 5 can be checked.
    const int before = PlayerData::Instance->barrier;
    Menu()->OpenShop();
    EXPECT_EQ(Active("DailyOnline"), online);
    EXPECT_EQ(Active("DailyOffline"), !online);
    // Granted either way.
    EXPECT_EQ(PlayerData::Instance->barrier, before + 5);
    Restart();
    // Collecting stored today's date. If it stayed, the offline case would find no reward ready,
    // and OpenShop() would go to the shop instead of the pop-up.
    prefs().DeleteKey("LastDailyReward");
    (void)prefs().Save();
  }
}

// Stands in for the rewarded video and the shop, which come with the store.
class FakeStore : public Component, public RewardedAdHook, public ShopHook {
 public:
  // The shop overlay's own back handling.
  void Update() override {
    if (isOpen && input().GetDown(Control::Back) && MainMenuManager::Instance) MainMenuManager::Instance->CloseShop();
  }
  // Counts the request and pays nothing out, so a test sees only that the menu asked.
  void ShowDailyAd() override { ++ads; }
  bool isOpen = false;
  void UpdateText() override { ++refreshes; }
  int ads = 0;
  int refreshes = 0;
};

class MenuStates : public MenuTest {
 protected:
  // A stand-in shop overlay: its canvas and the store's hooks.
  FakeStore& OpenStandInShop() {
    // Created straight in the running scene, so the scene manager does not count "Shop" as loaded.
    // The object's name matters: reward pop-ups are expected under "ShopCanvas" when it exists.
    GameObject& canvas = engine_->CreateObject("ShopCanvas");
    canvas.AddComponent<Canvas>();
    return canvas.AddComponent<FakeStore>();
  }
  // A missing pop-up and one without a parent give different texts, so a failed comparison tells
  // which of the two happened.
  std::string PopUpParent(const std::string& name) {
    GameObject* popUp = engine_->Find(name);
    if (!popUp) return "(none)";
    Transform* parent = popUp->transform().parent();
    return parent ? parent->gameObject().name() : "(root)";
  }
};

// Each case opens one thing, or nothing when `open` is null, and presses back. The first press
// must quit only in the null case; elsewhere it returns to the main panel, and the second press
// quits. The daily case relies on no collection date being stored yet, as otherwise OpenShop()
// would load the shop.
TEST_F(MenuStates, TheBackKeyQuitsOnlyFromTheMainPanel) {
  struct Case {
    const char* what;
    void (MainMenuManager::*open)();
    bool hidesPanel;  // the daily pop-up lies over the main panel without hiding it
  } cases[] = {
      {"main panel", nullptr, false},
      {"daily pop-up", &MainMenuManager::OpenShop, false},
      {"world selection", &MainMenuManager::OpenLevelSelection, true},
      {"settings overlay", &MainMenuManager::OpenSettings, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenMenu();
    if (c.open) {
      (Menu()->*c.open)();
      Frames(2);
      EXPECT_FALSE(Menu()->isInMenu());
      EXPECT_EQ(Active("MainPanel"), !c.hidesPanel);
    }
    Back();
    // Back() has already run the frame that sees the key; this further one lets an overlay scene
    // finish unloading.
    Frames(1);
    EXPECT_EQ(device().isQuitRequested, c.open == nullptr);
    EXPECT_TRUE(Active("MainPanel"));
    EXPECT_FALSE(Active("DailyRewardPopUp"));
    EXPECT_FALSE(Active("LevelSelectCanvas"));
    EXPECT_FALSE(engine_->sceneManager().IsLoaded("Settings"));
    if (c.open) {
      EXPECT_TRUE(Menu()->isInMenu());
      // Back on the main panel now: the next press quits.
      Back();
      EXPECT_TRUE(device().isQuitRequested);
    }
    // The new engine has a new device service, so this case's quit request cannot be mistaken for
    // one in the next case.
    Restart();
  }
}

TEST_F(MenuStates, TheBackKeyClosesTheQuickGuideBeforeItCanQuit) {
  for (bool firstRun : {true, false}) {
    SCOPED_TRACE(firstRun ? "opened by itself on the first run" : "opened by its button");
    // The first-run case has to come first: the guide opens by itself only while the folder holds
    // no "FirstTime" key, and the second case writes that key through guideSeen.
    OpenMenu(/*guideSeen=*/!firstRun);
    if (!firstRun) engine_->FindObjectOfType<QuickGuideButton>()->ShowGuidePanel();
    ASSERT_TRUE(Active("GuidePanelA"));
    EXPECT_FALSE(Menu()->isInMenu());
    Back();
    EXPECT_FALSE(device().isQuitRequested);
    EXPECT_FALSE(Active("GuidePanelA"));
    EXPECT_TRUE(Active("MainPanel"));
    EXPECT_TRUE(Menu()->isInMenu());
    Back();
    EXPECT_TRUE(device().isQuitRequested);
    Restart();
  }
}

TEST_F(MenuStates, QuittingWritesThePreferencesFirst) {
  OpenMenu();
  prefs().SetInt("ControlSetting", 1);  // a change not yet written
  Back();
  ASSERT_TRUE(device().isQuitRequested);
  // The in-memory preferences go with the old engine, so the 1 read below must have come through
  // the file.
  Restart();
  EXPECT_EQ(prefs().GetInt("ControlSetting"), 1);
}

TEST_F(MenuStates, ABackPressThatClosesTheShopDoesNotQuit) {
  OpenMenu();
  // With the reward still ready, OpenShop() would grant it and never load the shop scene.
  Menu()->isDailyRewardReady = false;
  // A stand-in shop scene, loaded over the menu as the shop button does.
  engine_->registry().Register<FakeStore>("FakeStore");
  // Replaces the source of the "Shop" scene for this engine; the type has to be registered first,
  // since the scene names its component by text.
  engine_->sceneManager().SetSceneSource(
      "Shop", {{"objects", {{{"name", "ShopCanvas"}, {"components", {{{"type", "Canvas"}}, {{"type", "FakeStore"}}}}}}}});
  Menu()->OpenShop();
  Frames(2);
  ASSERT_TRUE(engine_->sceneManager().IsLoaded("Shop"));
  EXPECT_FALSE(Menu()->isInMenu());
  EXPECT_FALSE(Active("MainPanel"));
  engine_->FindObjectOfType<FakeStore>()->isOpen = true;
  // One press is visible to both the shop and the menu in the same frame. Closing the shop puts
  // the menu back on its main panel, where back means quit, so the menu must not act on that same
  // press.
  Back();
  Frames(1);
  EXPECT_FALSE(engine_->sceneManager().IsLoaded("Shop"));
  EXPECT_FALSE(device().isQuitRequested);
  EXPECT_TRUE(Menu()->isInMenu());
  EXPECT_TRUE(Active("MainPanel"));
}

// Setting adsPopUpType only leaves a request; the menu handles it in the next frame. The shop's
// canvas is preferred over the menu's, and an open shop has its text refreshed once for a shield
// or heart reward.
TEST_F(MenuStates, RewardPopUpsShowInTheNextFrameOnTheRightCanvas) {
  struct Case {
    const char* ads;
    bool shopOpen;
    const char* popUp;   // null: none
    const char* parent;
    int refreshes;
  } cases[] = {
      {"Daily", false, "AdsDailyRewardPopUp", "MenuCanvas", 0},
      {"Shield", true, "AdsShieldRewardPopUp", "ShopCanvas", 1},
      {"Heart", true, "AdsHeartRewardPopUp", "ShopCanvas", 1},
      {"Heart", false, "AdsHeartRewardPopUp", "MenuCanvas", 0},
      {"Coins", true, nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ads) + (c.shopOpen ? " over the shop" : " over the menu"));
    OpenMenu();
    FakeStore* shop = c.shopOpen ? &OpenStandInShop() : nullptr;
    if (std::string(c.ads) == "Daily") Menu()->OpenShop();  // the daily pop-up is open when its video pays
    Frames(1);
    Menu()->adsPopUpType = c.ads;
    EXPECT_EQ(engine_->FindObjectOfType<GetItemPopup>(), nullptr);  // not inside the notification
    Frames(1);
    // Cleared even for the unknown "Coins", so a type without a pop-up is not tried again in every
    // frame.
    EXPECT_TRUE(Menu()->adsPopUpType.empty());
    if (c.popUp) {
      EXPECT_EQ(PopUpParent(c.popUp), c.parent);
    } else {
      EXPECT_EQ(engine_->FindObjectOfType<GetItemPopup>(), nullptr);
    }
    if (std::string(c.ads) == "Daily") {
      EXPECT_FALSE(Active("DailyRewardPopUp"));
      EXPECT_TRUE(Menu()->isInMenu());
    }
    if (shop) {
      EXPECT_EQ(shop->refreshes, c.refreshes);
    }
    Restart();
  }
}

TEST_F(MenuStates, TheWatchButtonAsksTheRewardedVideo) {
  OpenMenu();
  FakeStore& store = OpenStandInShop();
  // Collects the waiting reward, which opens the daily pop-up that holds the watch button.
  Menu()->OpenShop();
  Menu()->WatchDailyAd();
  EXPECT_EQ(store.ads, 1);
}

TEST_F(MenuStates, TheNotAdsReadyNoticeShowsOnceAtATimeWithOrWithoutTheMenu) {
  OpenMenu();
  Menu()->ShowNoticeAdsNotReady();
  Menu()->ShowNoticeAdsNotReady();
  Frames(1);
  EXPECT_EQ(engine_->FindObjectsOfType<Notice>().size(), 1u);
  // Over a level the menu scene is gone: the class-wide form still shows one notice at a time.
  engine_->sceneManager().LoadScene("forest");
  Frames(2);
  ASSERT_EQ(MainMenuManager::Instance.get(), nullptr);
  // Takes the engine as an argument because no menu instance is left to call it on.
  MainMenuManager::ShowNoticeAdsNotReady(*engine_);
  MainMenuManager::ShowNoticeAdsNotReady(*engine_);
  Frames(1);
  EXPECT_EQ(engine_->FindObjectsOfType<Notice>().size(), 1u);
}

TEST_F(MenuStates, TheGuideFollowsTheControlLayoutAndOpensByItselfOnlyOnTheFirstRun) {
  OpenMenu(/*guideSeen=*/false);
  EXPECT_TRUE(Active("GuidePanelA"));
  EXPECT_FALSE(Active("MainPanel"));
  auto* guide = engine_->FindObjectOfType<QuickGuideButton>();
  guide->CloseGuidePanel();
  EXPECT_FALSE(Active("GuidePanelA"));
  EXPECT_TRUE(Active("MainPanel"));

  // The case with no stored layout comes first, as a layout set by a later case could stay in the
  // folder. Layout 1 shows panel B; 0 and no value both show panel A.
  struct Case {
    int layout;  // -1: none stored
    const char* shown;
    const char* hidden;
  } cases[] = {{-1, "GuidePanelA", "GuidePanelB"}, {0, "GuidePanelA", "GuidePanelB"}, {1, "GuidePanelB", "GuidePanelA"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    Restart();
    if (c.layout >= 0) prefs().SetInt("ControlSetting", c.layout);
    OpenMenu(/*guideSeen=*/false);  // the key written on the first run is kept
    EXPECT_TRUE(Active("MainPanel"));
    guide = engine_->FindObjectOfType<QuickGuideButton>();
    guide->ShowGuidePanel();
    EXPECT_TRUE(Active(c.shown));
    EXPECT_FALSE(Active(c.hidden));
    EXPECT_FALSE(Active("MainPanel"));
    guide->CloseGuidePanel();
    EXPECT_FALSE(Active(c.shown));
    EXPECT_TRUE(Active("MainPanel"));
  }
}

TEST_F(MenuStates, TheGamesServiceButtonsSignInFirstAndOpenTheScreensOnceSignedIn) {
  std::vector<GamesScreen> shown;
  games().SetScreenPresenter([&](GamesScreen s) { shown.push_back(s); });
  // Must be set before the start scene loads, because the sign-in attempt happens there.
  games().settings().isSignInFailing = true;  // the adapter's own sign-in at start fails
  ASSERT_TRUE(engine_->sceneManager().LoadNow("Start").ok());
  Frames(5);
  ASSERT_FALSE(games().IsAuthenticated());
  games().settings().isSignInFailing = false;
  // Not signed in yet, so this press only starts a sign-in that takes some frames; no screen
  // opens.
  Menu()->ShowAchievementUI();
  EXPECT_TRUE(shown.empty());
  Frames(5);
  ASSERT_TRUE(games().IsAuthenticated());
  Menu()->ShowAchievementUI();
  Menu()->ShowLeaderboards();
  // Two entries, not three: the press that started the sign-in is not replayed once it succeeds.
  EXPECT_EQ(shown, (std::vector<GamesScreen>{GamesScreen::Achievements, GamesScreen::Leaderboards}));
}

TEST_F(MenuStates, TheRateAndPrivacyButtonsOpenTheBuildsLinksThroughTheDevice) {
  OpenMenu();
  const BuildSettings& build = engine_->GetSystem<StorageService>()->buildSettings();
  const std::string store = build.GetString("storeLink").value();
  const std::string privacy = build.GetString("privacyLink").value();
  // A reference to the device's own list, so links opened later appear in it without fetching it
  // again.
  auto& opened = engine_->GetSystem<DeviceServiceSystem>()->local().openedLinks;
  ASSERT_TRUE(opened.empty());
  engine_->FindObjectOfType<RateApp>()->RateAppButton();
  EXPECT_EQ(opened, std::vector<std::string>{store});
  Menu()->OpenSettings();
  Frames(2);
  engine_->FindObjectOfType<SettingsManager>()->OpenPrivacy();
  EXPECT_EQ(opened, (std::vector<std::string>{store, privacy}));
}

}  // namespace
}  // namespace orv::test
