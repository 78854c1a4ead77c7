// AdmobManager: the game's adapter to the rewarded-video service. It keeps one rewarded video loaded
// for all five offers (the daily reward's second helping, the shop's free shields and hearts, the
// out-of-shields and out-of-hearts dialogs), pays out 5 shields, 5 hearts or both when the viewer
// earns the reward, saves the record inside that notification and tells the screen that asked to show
// its pop-up on its next frame. It lives on a persistent object of the start scene ("StoreServices"),
// which it keeps across scene loads; every caller reaches it through `Instance`.
#pragma once

#include <memory>
#include <string>

#include "game/ui/store_hooks.h"
#include "platform/scene/component.h"

namespace orv {

class RewardedVideo;
class TypeRegistry;

inline constexpr const char* kAdsDaily = "Daily";
inline constexpr const char* kAdsShield = "Shield";
inline constexpr const char* kAdsHeart = "Heart";
inline constexpr int kAdsRewardAmount = 5;

class AdmobManager : public Component, public RewardedAdHook {
 public:
  // Set on creation; never cleared (empty once its object is gone).
  static inline Ref<AdmobManager> Instance;

  std::shared_ptr<RewardedVideo> rewardedAd;  // the one video in use
  std::string appId;           // the build setting "adAppId" unless set in the scene
  std::string adUnitId_daily;  // the build setting "adUnitId" unless set in the scene; every video's
  std::string adstype;         // the ad type of the video being shown, or empty
  // The not-ready notice of the menu-side offers while no main menu is alive (the shop over a level).
  Ref<GameObject> tempNotice;

  void Awake() override;
  void Start() override;

  void ShowDailyAd() override;
  void ShowShieldAd();
  void ShowHeartAd();
  void ShowShieldAdInGame();
  void ShowHeartAdGameOver();

  // A new video for `adUnitId`, its notifications going to this adapter, already loading.
  std::shared_ptr<RewardedVideo> CreateAndLoadRewardedAd(const std::string& adUnitId);

  // The notifications (public for the scenarios' and tests' sake; the video calls them).
  void HandleRewardedAdLoaded() {}
  void HandleUserEarnedReward();
  void HandleRewardedAdClosed();

 private:
  // Shows the video for `adType`, or the not-ready notice through the menu (`isMenuOffer`) or the level.
  void ShowAd(const char* adType, bool isMenuOffer);
  void ShowOfferNoticeAdsNotReady();
};

void RegisterAdmobManager(TypeRegistry& registry);

}  // namespace orv
