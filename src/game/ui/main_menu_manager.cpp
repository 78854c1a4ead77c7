/*
 * Runs the main menu and the screens opened from it. Opening one clears isInMenu_ and closing it
 * sets the flag again; the flag and the frame of its last change decide whether the Back key may
 * quit. The daily reward goes from the stored date through CheckDailyReward, which offers it, to
 * GetDailyReward, which pays it and stores the new date. A rewarded video leaves its type in
 * adsPopUpType, and the next Update turns that into a pop-up. The shop and settings are additive
 * scenes, loaded over the menu and unloaded on closing.
 */
#include "game/ui/main_menu_manager.h"

#include "game/data/google_play_game_script.h"
#include "game/data/player_data.h"
#include "game/level/notice.h"
#include "game/ui/level_selection_manager.h"
#include "game/ui/menu_preferences.h"
#include "game/ui/store_hooks.h"
#include "platform/scene/engine.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_registry.h"
#include "platform/services/device_service.h"
#include "platform/services/games_service_system.h"
#include "platform/storage/preferences.h"
#include "platform/ui/canvas.h"

namespace orv {

namespace {

// Lets the menu work with panels that are not set or are already gone.
void SetActive(const Ref<GameObject>& o, bool active) {
  if (o) o->SetActive(active);
}

// The template root's own position, so that hung under the canvas it keeps its local layout.
Vec3 TemplatePosition(const Prefab& prefab) {
  // Missing or non-numeric coordinates stay 0: a position of [120, 40] gives (120, 40, 0).
  Vec3 p{0, 0, 0};
  if (!prefab.doc || !prefab.doc->contains("transform")) return p;
  const auto& t = (*prefab.doc)["transform"];
  if (!t.contains("position") || !t["position"].is_array()) return p;
  const auto& a = t["position"];
  if (a.size() > 0 && a[0].is_number()) p.x = a[0].get<float>();
  if (a.size() > 1 && a[1].is_number()) p.y = a[1].get<float>();
  if (a.size() > 2 && a[2].is_number()) p.z = a[2].get<float>();
  return p;
}

// A missing games system counts as not signed in, which sends the callers to their sign-in branch.
bool IsSignedIn(Engine& engine) {
  auto* games = engine.GetSystem<GamesServiceSystem>();
  return games && games->service().IsAuthenticated();
}

}  // namespace

void MainMenuManager::Start() {
  Instance.Reset(this);
  SetInMenu(true);
  // Everything is hidden before CheckDailyReward, which may switch the icon on; in the other order
  // a ready reward would lose its icon.
  SetActive(dailyRewardIcon, false);
  SetActive(dailyRewardPopUp, false);
  SetActive(levelSelectCanvas, false);
  // Must come before CheckDailyReward, which judges by lastTime alone and takes an empty text as
  // no reward collected yet.
  if (Preferences* prefs = FindPreferences(engine()); prefs && prefs->HasKey(kDailyRewardKey))
    lastTime = prefs->GetString(kDailyRewardKey);
  CheckDailyReward();
}

// The frame is kept along with the flag for Update's quit test: a Back press that closes the shop
// in frame 500 stamps 500, so quitting is possible from frame 501 on.
void MainMenuManager::SetInMenu(bool inMenu) {
  isInMenu_ = inMenu;
  stateChangedFrame_ = time().frameCount;
}

void MainMenuManager::Update() {
  // Runs before the Back test: a "Daily" type closes the daily pop-up and stamps this frame, so a
  // Back press in the same frame does not quit.
  if (!adsPopUpType.empty()) GetItemPopup(adsPopUpType);
  const bool back = input().GetDown(Control::Back);
  // A press that closed a panel or overlay in this same frame set isInMenu just now: it does not quit.
  if (back && isInMenu_ && stateChangedFrame_ != time().frameCount) {
    // The preferences go to their file before the app does (the record saves itself after each change).
    if (Preferences* prefs = FindPreferences(engine()))
      if (Status s = prefs->Save(); !s.ok()) log().Error("MainMenuManager: preferences not saved before quitting: " + s.error());
    // A failed save is logged and does not stop the app from quitting.
    if (DeviceService* device = FindDeviceService(engine()))
      device->Quit();
    else
      log().Warning("MainMenuManager: no device service, so the back key cannot quit");
    return;
  }
  // The pop-up is found by its object name, not through dailyRewardPopUp, so the scene object has
  // to keep this name. For the shop overlay, ShopManager::Update handles the key itself.
  if (back && Find("DailyRewardPopUp")) CloseDailyPopUp();
}

void MainMenuManager::OpenLevelSelection() {
  SetInMenu(false);
  SetActive(uiPanel, false);
  SetActive(levelSelectCanvas, true);
  // Comes after the canvas is switched on, because the refresh reaches only active cards.
  if (LevelSelectionManager* panel = LevelSelectionManager::Instance.get()) panel->InitialSetting();
}

void MainMenuManager::CloseLevelSelection() {
  SetInMenu(true);
  SetActive(uiPanel, true);
  SetActive(levelSelectCanvas, false);
}

// While a daily reward is ready the shop button collects it instead; the next press then opens the
// shop.
void MainMenuManager::OpenShop() {
  if (isDailyRewardReady) {
    GetDailyReward();
    return;
  }
  // The shop comes with its own scene; without it the menu stays as it is.
  if (auto shop = engine().sceneManager().Validate("Shop"); !shop.ok()) {
    log().Error("MainMenuManager.OpenShop: the shop (scene \"Shop\") cannot be loaded: " + shop.error());
    return;
  }
  // The menu changes only after the scene has been validated; otherwise a missing shop would leave
  // the panel hidden with nothing over it.
  SetInMenu(false);
  SetActive(uiPanel, false);
  engine().sceneManager().LoadSceneAsync("Shop", LoadSceneMode::Additive);
}

// ShopManager::CloseShop comes here through CloseShopOverMenu while a menu is alive. The unload is
// asynchronous, so the panel is back before the scene is gone.
void MainMenuManager::CloseShop() {
  SetInMenu(true);
  SetActive(uiPanel, true);
  engine().sceneManager().UnloadSceneAsync("Shop");
}

// Keeps the order of OpenShop: validate first, hide the panel after.
void MainMenuManager::OpenSettings() {
  if (auto settings = engine().sceneManager().Validate("Settings"); !settings.ok()) {
    log().Error("MainMenuManager.OpenSettings: the settings (scene \"Settings\") cannot be loaded: " + settings.error());
    return;
  }
  SetInMenu(false);
  SetActive(uiPanel, false);
  engine().sceneManager().LoadSceneAsync("Settings", LoadSceneMode::Additive);
}

void MainMenuManager::CloseSettings() {
  SetInMenu(true);
  SetActive(uiPanel, true);
  engine().sceneManager().UnloadSceneAsync("Settings");
}

// When the player is not signed in, this press only starts the sign-in; the achievements need
// another press afterwards.
void MainMenuManager::ShowAchievementUI() {
  if (IsSignedIn(engine())) {
    GooglePlayGameScript::ShowAchievementsUI();
  } else if (GooglePlayGameScript* games = GooglePlayGameScript::Instance.get()) {
    games->SignIn();
  } else {
    log().Warning("MainMenuManager: no games service adapter to sign in with");
  }
}

// Signs in first on the same terms as ShowAchievementUI.
void MainMenuManager::ShowLeaderboards() {
  if (IsSignedIn(engine())) {
    GooglePlayGameScript::ShowLeaderboardsUI();
  } else if (GooglePlayGameScript* games = GooglePlayGameScript::Instance.get()) {
    games->SignIn();
  } else {
    log().Warning("MainMenuManager: no games service adapter to sign in with");
  }
}

void MainMenuManager::CheckDailyReward() {
  const LocalDateTime today = clock().Date();
  if (!lastTime.empty()) {
    auto last = LocalDateTime::Parse(lastTime);
    if (last.ok()) {
      // A stored day equal to today or later ends the check. A device clock set back therefore
      // offers no reward until it has passed the stored day.
      if (!(last.value() < today)) return;
    } else {
      // A text this device cannot read back (hand-edited, or written by another build) counts as no
      // reward stored: the reward is ready, and collecting it writes a readable date over it.
      log().Warning("MainMenuManager: \"" + std::string(kDailyRewardKey) + "\" holds \"" + lastTime +
                    "\", not a date (" + last.error() + "); the daily reward is ready");
    }
  }
  ShowDailyRewardButton();
}

// The icon takes the place of the shop text until GetDailyReward swaps them back, and the flag
// turns the next OpenShop into a collection.
void MainMenuManager::ShowDailyRewardButton() {
  SetActive(dailyRewardIcon, true);
  SetActive(shopText, false);
  isDailyRewardReady = true;
}

// Expects a ready reward; OpenShop tests that before calling. Clearing the flag here is what lets
// the next shop press through.
void MainMenuManager::GetDailyReward() {
  ShowDailyPopUp();
  SetActive(dailyRewardIcon, false);
  SetActive(shopText, true);
  isDailyRewardReady = false;
  if (PlayerData* record = PlayerData::Instance.get()) {
    // Saturating addition keeps a count near the integer limit from wrapping round.
    record->barrier = SaturatingAdd(record->barrier, kDailyRewardShields);
    record->heart = SaturatingAdd(record->heart, kDailyRewardHearts);
    if (Status s = record->SaveData(); !s.ok()) log().Error("MainMenuManager: the daily reward was not saved: " + s.error());
  } else {
    log().Error("MainMenuManager: no player record, so the daily reward grants nothing");
  }
  // Stored in the text form that CheckDailyReward parses, and taken from the same clock().Date(),
  // so a second check on the same day finds the dates equal.
  lastTime = clock().Date().ToString();
  if (Preferences* prefs = FindPreferences(engine())) {
    prefs->SetString(kDailyRewardKey, lastTime);
    // Saved at once, so that a restart on the same day does not offer the reward again.
    if (Status s = prefs->Save(); !s.ok()) log().Error("MainMenuManager: the daily reward's date was not saved: " + s.error());
  }
}

// Clearing isInMenu_ makes the Back key close the pop-up instead of quitting. The main panel stays
// visible beneath.
void MainMenuManager::ShowDailyPopUp() {
  SetInMenu(false);
  SetActive(dailyRewardPopUp, true);
  DeviceService* device = FindDeviceService(engine());
  // No device service counts as offline.
  const bool isOnline = device && device->IsNetworkReachable();
  SetActive(dailyRewardPopUpOffline, !isOnline);
  SetActive(dailyRewardPopUpOnline, isOnline);
}

// Leaves uiPanel alone, since ShowDailyPopUp did not hide it. GetItemPopup also calls this after a
// daily video.
void MainMenuManager::CloseDailyPopUp() {
  SetInMenu(true);
  SetActive(dailyRewardPopUp, false);
}

// Looks for the RewardedAdHook interface, so the menu does not depend on the class that plays the
// videos.
void MainMenuManager::WatchDailyAd() {
  if (auto* ads = FindObjectOfType<RewardedAdHook>())
    ads->ShowDailyAd();
  else
    log().Warning("MainMenuManager.WatchDailyAd: no rewarded video is available");
}

void MainMenuManager::GetItemPopup(const std::string& type) {
  // A copy: the caller may pass adsPopUpType itself, which is cleared first.
  const std::string ads = type;
  // Cleared before any step that can fail, so a pop-up that cannot be shown is not tried again
  // every frame.
  adsPopUpType.clear();
  const char* path = ads == "Daily"    ? kDailyRewardPopUpTemplate
                     : ads == "Shield" ? kShieldRewardPopUpTemplate
                     : ads == "Heart"  ? kHeartRewardPopUpTemplate
                                       : nullptr;
  // An unknown type is dropped here without a message; its request has already been cleared.
  if (!path) return;
  Canvas* canvas = ChooseNoticeCanvas(engine(), {"ShopCanvas"});
  if (!canvas) {
    log().Warning("MainMenuManager: the \"" + ads + "\" reward pop-up has no canvas to show on");
  } else if (auto prefab = engine().assets().Load<Prefab>(path); !prefab.ok()) {
    log().Error("MainMenuManager: the \"" + ads + "\" reward pop-up: " + prefab.error());
  } else if (GameObject* popUp = engine().Instantiate(*prefab.value(), TemplatePosition(*prefab.value()))) {
    // False keeps the local position taken from the template instead of preserving the world
    // position.
    popUp->transform().SetParent(&canvas->transform(), false);
  }
  // The follow-up runs even when no pop-up could be shown: "Daily" closes the daily panel, while
  // the other types refresh the shop's counts.
  if (ads == "Daily") {
    CloseDailyPopUp();
    return;
  }
  // The shop's labels do not follow the record by themselves, so an open shop has to be told.
  if (auto* shop = FindObjectOfType<ShopHook>()) shop->UpdateText();
}

void MainMenuManager::ShowNoticeAdsNotReady() {
  ShowNotice(engine(), tempNotice, kAdsNotReadyMessage, {"ShopCanvas"});
}

// Also works without a menu, as in a level: the notice is then kept in noticeWithoutMenu_, because
// tempNotice belongs to a menu instance.
void MainMenuManager::ShowNoticeAdsNotReady(Engine& engine) {
  if (MainMenuManager* menu = Instance.get()) {
    menu->ShowNoticeAdsNotReady();
    return;
  }
  ShowNotice(engine, noticeWithoutMenu_, kAdsNotReadyMessage, {"ShopCanvas"});
}

// The quoted names stand apart from the C++ ones, as "isInMenu" for isInMenu_ shows, so renaming a
// member does not rename its entry.
void RegisterMainMenu(TypeRegistry& r) {
  r.Register<MainMenuManager>("MainMenuManager")
      .Field("uiPanel", &MainMenuManager::uiPanel)
      .Field("shopText", &MainMenuManager::shopText)
      .Field("dailyRewardIcon", &MainMenuManager::dailyRewardIcon)
      .Field("dailyRewardPopUp", &MainMenuManager::dailyRewardPopUp)
      .Field("dailyRewardPopUpOnline", &MainMenuManager::dailyRewardPopUpOnline)
      .Field("dailyRewardPopUpOffline", &MainMenuManager::dailyRewardPopUpOffline)
      .Field("levelSelectCanvas", &MainMenuManager::levelSelectCanvas)
      .State("isInMenu", &MainMenuManager::isInMenu_)
      .State("isDailyRewardReady", &MainMenuManager::isDailyRewardReady)
      .State("lastTime", &MainMenuManager::lastTime)
      .State("adsPopUpType", &MainMenuManager::adsPopUpType)
      .State("tempNotice", &MainMenuManager::tempNotice)
      .Operation("OpenLevelSelection", &MainMenuManager::OpenLevelSelection)
      .Operation("CloseLevelSelection", &MainMenuManager::CloseLevelSelection)
      .Operation("OpenShop", &MainMenuManager::OpenShop)
      .Operation("CloseShop", &MainMenuManager::CloseShop)
      .Operation("OpenSettings", &MainMenuManager::OpenSettings)
      .Operation("CloseSettings", &MainMenuManager::CloseSettings)
      .Operation("ShowAchievementUI", &MainMenuManager::ShowAchievementUI)
      .Operation("ShowLeaderboards", &MainMenuManager::ShowLeaderboards)
      .Operation("CheckDailyReward", &MainMenuManager::CheckDailyReward)
      .Operation("GetDailyReward", &MainMenuManager::GetDailyReward)
      .Operation("ShowDailyPopUp", &MainMenuManager::ShowDailyPopUp)
      .Operation("CloseDailyPopUp", &MainMenuManager::CloseDailyPopUp)
      .Operation("WatchDailyAd", &MainMenuManager::WatchDailyAd)
      .Operation("GetItemPopup", &MainMenuManager::GetItemPopup)
      .Operation("ShowNoticeAdsNotReady", &MainMenuManager::ShowNoticeAdsNotReady);
}

}  // namespace orv
