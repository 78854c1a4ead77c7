/*
 * Runs the shop overlay: a buy or video button goes through one network test and then to the
 * purchase or video component, if one is alive. The labels are copies of the player record, taken
 * at start and again when UpdateText is called, as the main menu does after a reward. Closing
 * depends on the screen beneath, so the menu is asked first and the dialogs after it.
 */
#include "game/store/shop_manager.h"

#include <string>

#include "game/data/player_data.h"
#include "game/level/notice.h"
#include "game/store/admob_manager.h"
#include "game/store/iap_manager.h"
#include "game/store/out_of_heart.h"
#include "game/store/out_of_shield.h"
#include "game/store/store_screens.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/type_registry.h"
#include "platform/services/device_service.h"
#include "platform/ui/graphic.h"

namespace orv {

void ShopManager::Awake() { Instance.Reset(this); }

void ShopManager::Start() {
  playerData.Reset(FindComponentOn<PlayerData>("PlayerData"));
  UpdateText();
  // The covers show the network as it is now; Update does not test it again, so a later change
  // appears only when CheckInternetAds is called.
  CheckInternetAds();
}

void ShopManager::Update() {
  if (input().GetDown(Control::Back)) CloseShop();
}

// Tests the network at each press, since the covers may be out of date by then. The action runs
// before this returns.
template <class F>
void ShopManager::Online(F&& action) {
  if (IsNetworkReachable(engine()))
    action();
  else
    ShowOfflineIAPNotice();
}

namespace {
IAPManager* Purchases() { return IAPManager::Instance.get(); }
}  // namespace

// With no live IAPManager an online press does nothing; the same holds for the other five packs.
void ShopManager::Buy8Shield() {
  Online([] { if (auto* p = Purchases()) p->Buy8Shield(); });
}
void ShopManager::Buy30Shield() {
  Online([] { if (auto* p = Purchases()) p->Buy30Shield(); });
}
void ShopManager::Buy99Shield() {
  Online([] { if (auto* p = Purchases()) p->Buy99Shield(); });
}
void ShopManager::Buy8Heart() {
  Online([] { if (auto* p = Purchases()) p->Buy8Heart(); });
}
void ShopManager::Buy30Heart() {
  Online([] { if (auto* p = Purchases()) p->Buy30Heart(); });
}
void ShopManager::Buy99Heart() {
  Online([] { if (auto* p = Purchases()) p->Buy99Heart(); });
}

// Only asks for the video; the counts do not change here. Without a live AdmobManager nothing
// happens.
void ShopManager::WatchFreeShield() {
  Online([] { if (auto* ads = AdmobManager::Instance.get()) ads->ShowShieldAd(); });
}
void ShopManager::WatchFreeHeart() {
  Online([] { if (auto* ads = AdmobManager::Instance.get()) ads->ShowHeartAd(); });
}

void ShopManager::CloseShop() {
  // Over the menu the menu closes it and shows its panel again; elsewhere every way ends in the same
  // unload, and the dialog that opened the shop stays hidden.
  if (CloseShopOverMenu()) return;
  // The hearts dialog is looked for first, so when both dialogs exist the shields dialog is not
  // involved in the closing.
  if (FindObjectOfType<OutOfHeart>()) {
    engine().sceneManager().UnloadSceneAsync(kShopScene);
  } else if (auto* dialog = FindObjectOfType<OutOfShield>()) {
    dialog->CloseShop();
  } else {
    engine().sceneManager().UnloadSceneAsync(kShopScene);
  }
}

void ShopManager::UpdateText() {
  // Without a record the labels keep the text they have.
  if (!playerData) return;
  if (shieldText) shieldText->SetText(std::to_string(playerData->barrier));
  if (heartText) heartText->SetText(std::to_string(playerData->heart));
}

void ShopManager::CheckInternetAds() {
  const bool isReachable = IsNetworkReachable(engine());
  // Walks over pointers to the two members, so the references are not copied; a cover that is not
  // set is skipped.
  for (const Ref<GameObject>* cover : {&shieldAdsInternet, &heartAdsInternet})
    if (*cover) (*cover)->SetActive(!isReachable);
}

void ShopManager::ShowOfflineIAPNotice() { ShowNotice(engine(), tempNotice, kOfflineMessage, {"ShopCanvas"}); }

void RegisterShopManager(TypeRegistry& r) {
  r.Register<ShopManager>("ShopManager")
      .Field("shieldText", &ShopManager::shieldText)
      .Field("heartText", &ShopManager::heartText)
      .Field("shieldAdsInternet", &ShopManager::shieldAdsInternet)
      .Field("heartAdsInternet", &ShopManager::heartAdsInternet)
      .State("tempNotice", &ShopManager::tempNotice)
      .Operation("Buy8Shield", &ShopManager::Buy8Shield)
      .Operation("Buy30Shield", &ShopManager::Buy30Shield)
      .Operation("Buy99Shield", &ShopManager::Buy99Shield)
      .Operation("Buy8Heart", &ShopManager::Buy8Heart)
      .Operation("Buy30Heart", &ShopManager::Buy30Heart)
      .Operation("Buy99Heart", &ShopManager::Buy99Heart)
      .Operation("WatchFreeShield", &ShopManager::WatchFreeShield)
      .Operation("WatchFreeHeart", &ShopManager::WatchFreeHeart)
      .Operation("CloseShop", &ShopManager::CloseShop)
      .Operation("UpdateText", &ShopManager::UpdateText)
      .Operation("CheckInternetAds", &ShopManager::CheckInternetAds)
      .Operation("ShowOfflineIAPNotice", &ShopManager::ShowOfflineIAPNotice);
}

}  // namespace orv
