/*
 * Keeps one rewarded video ready and turns an earned reward into shields and hearts on the player
 * record. Awake settles the ids and initialises the service, Start loads the first video, and each
 * closing replaces the video with a new one. ShowAd stores the offer's type in adstype just before
 * showing, and the reward handler reads and clears it to decide what to pay. The out-of-shields
 * and out-of-hearts dialogs learn of the payout through their ads field, which they poll in
 * Update.
 */
#include "game/store/admob_manager.h"

#include "game/data/player_data.h"
#include "game/level/game_play_manager.h"
#include "game/level/notice.h"
#include "game/store/out_of_heart.h"
#include "game/store/out_of_shield.h"
#include "game/store/store_screens.h"
#include "platform/scene/engine.h"
#include "platform/scene/type_registry.h"
#include "platform/services/rewarded_video_system.h"
#include "platform/storage/storage_service.h"

namespace orv {

namespace {
// A build setting, or `fallback` when the run has no settings or lacks the key.
std::string Setting(Engine& engine, const char* key, const std::string& fallback) {
  // A non-empty fallback wins outright: an id set in the scene is used as it is, and the build
  // setting is consulted only when the field is empty.
  if (!fallback.empty()) return fallback;
  auto* storage = engine.GetSystem<StorageService>();
  if (!storage) return fallback;
  auto value = storage->buildSettings().GetString(key);
  return value ? value.value() : fallback;
}
}  // namespace

void AdmobManager::Awake() {
  Instance.Reset(this);
  // The video's notifications must find the adapter whichever scene showed it.
  if (!transform().parent()) engine().DontDestroyOnLoad(gameObject());
  appId = Setting(engine(), "adAppId", appId);
  adUnitId_daily = Setting(engine(), "adUnitId", adUnitId_daily);
  if (RewardedVideoService* ads = FindRewardedVideoService(engine())) ads->Initialize(appId);
}

void AdmobManager::Start() { rewardedAd = CreateAndLoadRewardedAd(adUnitId_daily); }

std::shared_ptr<RewardedVideo> AdmobManager::CreateAndLoadRewardedAd(const std::string& adUnitId) {
  RewardedVideoService* ads = FindRewardedVideoService(engine());
  if (!ads) {
    log().Warning("AdmobManager: this run has no rewarded-video service; every offer reports not ready");
    return nullptr;
  }
  std::shared_ptr<RewardedVideo> video = ads->CreateRewardedVideo(adUnitId);
  // The callbacks hold a Ref rather than a raw pointer, so a notification that arrives after the
  // component is gone does nothing.
  Ref<AdmobManager> self(this);
  RewardedVideo::Listener listener;
  listener.onLoaded = [self] {
    if (self) self->HandleRewardedAdLoaded();
  };
  listener.onUserEarnedReward = [self](const AdReward&) {
    if (self) self->HandleUserEarnedReward();
  };
  listener.onClosed = [self] {
    if (self) self->HandleRewardedAdClosed();
  };
  // The listener is attached before loading starts, so the loaded notification cannot be missed.
  video->SetListener(std::move(listener));
  video->LoadAd(AdRequest{});
  return video;
}

void AdmobManager::ShowOfferNoticeAdsNotReady() {
  // The menu shows it while its scene is loaded; over a level the shop's canvas takes it from here.
  if (!ShowMenuNoticeAdsNotReady()) ShowNotice(engine(), tempNotice, kAdsNotReadyMessage, {"ShopCanvas"});
}

void AdmobManager::ShowAd(const char* adType, bool isMenuOffer) {
  if (!rewardedAd || !rewardedAd->IsLoaded()) {
    if (isMenuOffer) {
      ShowOfferNoticeAdsNotReady();
    } else if (GamePlayManager* level = GamePlayManager::Instance.get()) {
      level->ShowNoticeAdsNotReady();
    }
    return;
  }
  // Set only once the video is known to be loaded; a refused request leaves adstype unchanged.
  adstype = adType;
  rewardedAd->Show();
}

void AdmobManager::ShowDailyAd() { ShowAd(kAdsDaily, true); }
void AdmobManager::ShowShieldAd() { ShowAd(kAdsShield, true); }
void AdmobManager::ShowHeartAd() { ShowAd(kAdsHeart, true); }
void AdmobManager::ShowShieldAdInGame() { ShowAd(kAdsShield, false); }
void AdmobManager::ShowHeartAdGameOver() { ShowAd(kAdsHeart, false); }

void AdmobManager::HandleUserEarnedReward() {
  // Copied and cleared first, so a second reward notification for the same showing finds an empty
  // type and adds nothing.
  const std::string type = adstype;
  adstype.clear();
  PlayerData* record = PlayerData::Instance.get();
  if (record) {
    // The service's own reward amount plays no part: every offer is worth 5.
    if (type == kAdsDaily || type == kAdsShield) record->barrier = SaturatingAdd(record->barrier, kAdsRewardAmount);
    // The daily type passes both tests: a record with 3 shields and 1 heart ends with 8 and 6.
    if (type == kAdsDaily || type == kAdsHeart) record->heart = SaturatingAdd(record->heart, kAdsRewardAmount);
  } else {
    log().Warning("AdmobManager: no player record, so the \"" + type + "\" reward goes nowhere");
  }
  SetMenuAdsPopUp(type);
  if (type == kAdsShield)
    if (auto* dialog = FindObjectOfType<OutOfShield>()) dialog->ads = kAdsShield;
  if (type == kAdsHeart)
    if (auto* dialog = FindObjectOfType<OutOfHeart>()) dialog->ads = kAdsHeart;
  if (record) (void)record->SaveData();
}

// Closing does not depend on whether a reward was earned; either way a new video starts loading
// for the next offer.
void AdmobManager::HandleRewardedAdClosed() { rewardedAd = CreateAndLoadRewardedAd(adUnitId_daily); }

void RegisterAdmobManager(TypeRegistry& r) {
  r.Register<AdmobManager>("AdmobManager")
      .Field("appId", &AdmobManager::appId)
      .Field("adUnitId_daily", &AdmobManager::adUnitId_daily)
      .State("adstype", &AdmobManager::adstype)
      .StateFn("isLoaded", [](const AdmobManager& a) { return a.rewardedAd && a.rewardedAd->IsLoaded(); })
      .StateFn("videoState",
               [](const AdmobManager& a) { return std::string(a.rewardedAd ? ToString(a.rewardedAd->state()) : "none"); })
      .Operation("ShowDailyAd", &AdmobManager::ShowDailyAd)
      .Operation("ShowShieldAd", &AdmobManager::ShowShieldAd)
      .Operation("ShowHeartAd", &AdmobManager::ShowHeartAd)
      .Operation("ShowShieldAdInGame", &AdmobManager::ShowShieldAdInGame)
      .Operation("ShowHeartAdGameOver", &AdmobManager::ShowHeartAdGameOver);
}

}  // namespace orv
