// The main menu's controller, on the object "MainMenuManager" of the scene "MainMenu". It runs the main
// panel's buttons (world selection, shop, settings, the games service's screens), decides and grants the
// once-a-day reward, shows the reward pop-ups that follow a rewarded video, and quits on the back key.
// Owned by its object; `Instance` outlives the scene as an empty reference.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/storage/local_date_time.h"

namespace orv {

class Engine;
class TypeRegistry;

inline constexpr const char* kDailyRewardKey = "LastDailyReward";
inline constexpr int kDailyRewardShields = 5;
inline constexpr int kDailyRewardHearts = 5;
inline constexpr const char* kDailyRewardPopUpTemplate = "Prefabs/UI/AdsDailyRewardPopUp";
inline constexpr const char* kShieldRewardPopUpTemplate = "Prefabs/UI/AdsShieldRewardPopUp";
inline constexpr const char* kHeartRewardPopUpTemplate = "Prefabs/UI/AdsHeartRewardPopUp";

class MainMenuManager : public Component {
 public:
  // The menu manager that started last; never cleared (empty once its scene is gone).
  static inline Ref<MainMenuManager> Instance;
  // Where "now" comes from for the daily reward; tests and scenarios fix it.
  static inline LocalClock clock = LocalDateTime::Now;

  Ref<GameObject> uiPanel;
  Ref<GameObject> shopText;
  Ref<GameObject> dailyRewardIcon;
  Ref<GameObject> dailyRewardPopUp;
  Ref<GameObject> dailyRewardPopUpOnline;
  Ref<GameObject> dailyRewardPopUpOffline;
  bool isDailyRewardReady = false;
  std::string lastTime;
  // The ad type ("Daily", "Shield", "Heart") whose reward pop-up shows in the next frame; written by
  // the rewarded-video adapter when a video's reward arrives.
  std::string adsPopUpType;
  Ref<GameObject> tempNotice;
  Ref<GameObject> levelSelectCanvas;

  void Start() override;
  void Update() override;

  bool isInMenu() const { return isInMenu_; }
  // For panels of the menu scene other than the menu's own (the quick guide): false while one lies over
  // the main panel. Records the frame, so a back press that closed something in this frame never
  // also quits.
  void SetInMenu(bool inMenu);

  void OpenLevelSelection();
  void CloseLevelSelection();
  void OpenShop();
  void CloseShop();
  void OpenSettings();
  void CloseSettings();
  void ShowAchievementUI();
  void ShowLeaderboards();
  void CheckDailyReward();
  void GetDailyReward();
  void ShowDailyPopUp();
  void CloseDailyPopUp();
  void WatchDailyAd();
  // Shows the reward pop-up of the ad type on the shop's canvas when the shop is open, else on the
  // first canvas; clears adsPopUpType first.
  void GetItemPopup(const std::string& ads);
  // "Video is not ready yet...", over the shop's canvas, else any canvas; one at a time. Works without
  // the menu scene too (the shop over a level reaches it through Instance).
  void ShowNoticeAdsNotReady();
  // The same for callers that hold no live manager (the shop over a level, once the menu scene is
  // gone): through Instance when it is alive, else with one class-wide slot, still one at a time.
  static void ShowNoticeAdsNotReady(Engine& engine);

 private:
  void ShowDailyRewardButton();

  bool isInMenu_ = false;
  int stateChangedFrame_ = -1;
  static inline Ref<GameObject> noticeWithoutMenu_;

  friend void RegisterMainMenu(TypeRegistry& registry);
};

void RegisterMainMenu(TypeRegistry& registry);

}  // namespace orv
