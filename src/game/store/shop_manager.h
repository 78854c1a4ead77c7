// ShopManager: the shop screen, the overlay scene "Shop" that opens over the main menu, over a level
// (from the out-of-shields dialog) or over the game-over overlay (from the out-of-hearts dialog). It
// shows the shield and heart counts, offers a free video for each and sells the six packs through
// IAPManager; everything that needs the network tests it first and shows the offline notice instead.
// Owned by the Shop scene; `Instance` tells others whether the shop is open (test that it is alive).
#pragma once

#include "game/ui/store_hooks.h"
#include "platform/scene/component.h"

namespace orv {

class PlayerData;
class Text;
class TypeRegistry;

class ShopManager : public Component, public ShopHook {
 public:
  static inline Ref<ShopManager> Instance;

  Ref<Text> shieldText;
  Ref<Text> heartText;
  Ref<GameObject> shieldAdsInternet;  // the cover over the free-shield button while offline
  Ref<GameObject> heartAdsInternet;   // the same for the free-heart button
  Ref<GameObject> tempNotice;         // the offline notice the shop shows, at most one

  void Awake() override;
  void Start() override;
  void Update() override;

  void Buy8Shield();
  void Buy30Shield();
  void Buy99Shield();
  void Buy8Heart();
  void Buy30Heart();
  void Buy99Heart();
  void WatchFreeShield();
  void WatchFreeHeart();
  void CloseShop();
  void UpdateText() override;
  void CheckInternetAds();
  void ShowOfflineIAPNotice();

 private:
  // Runs `buy` when the network is reachable; otherwise the offline notice.
  template <class F>
  void Online(F&& action);
  Ref<PlayerData> playerData;
};

void RegisterShopManager(TypeRegistry& registry);

}  // namespace orv
