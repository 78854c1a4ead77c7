// OutOfShield: the out-of-shields dialog of a level, beside the shield button, which opens it when the
// player has no shield left. It offers a rewarded video for 5 shields (online) or says the device is
// offline, and opens the shop over the level; after a paid-out video it shows the shield pop-up,
// refreshes the shield button and closes. Lives in the level's HUD (template
// "Prefabs/UI/OutOfShieldDialog"); owned by its scene. The level keeps running while it shows.
#pragma once

#include <string>

#include "game/hero/out_of_shield_hook.h"
#include "platform/scene/component.h"

namespace orv {

class ShieldButton;
class TypeRegistry;

inline constexpr const char* kShopScene = "Shop";
inline constexpr const char* kShieldRewardPopUp = "Prefabs/UI/AdsShieldRewardPopUp";
inline constexpr const char* kHeartRewardPopUp = "Prefabs/UI/AdsHeartRewardPopUp";

class OutOfShield : public Component, public OutOfShieldHook {
 public:
  Ref<ShieldButton> shieldButton;  // when not set, the first ShieldButton found
  Ref<GameObject> outOfShield;     // the dialog panel
  Ref<GameObject> online;          // shown with a network; carries the watch button
  Ref<GameObject> offline;         // shown without one
  std::string ads;                 // "Shield" while a shield reward waits to be shown

  void Start() override;
  void Update() override;

  void ShowOutofShield() override;
  void WatchAds();
  void OpenShop();
  void CloseShop();
  void ClosePanel();
  void GetShieldAds();
};

void RegisterOutOfShield(TypeRegistry& registry);

}  // namespace orv
