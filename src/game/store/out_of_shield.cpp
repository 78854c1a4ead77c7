#include "game/store/out_of_shield.h"

#include "game/hero/shield_button.h"
#include "game/level/game_play_manager.h"
#include "game/store/admob_manager.h"
#include "game/store/shop_manager.h"
#include "game/store/store_screens.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/type_registry.h"
#include "platform/services/device_service.h"

namespace orv {

namespace {
void SetActive(const Ref<GameObject>& o, bool active) {
  if (o) o->SetActive(active);
}
}  // namespace

void OutOfShield::Start() { SetActive(outOfShield, false); }

void OutOfShield::Update() {
  // Every back press hides the dialog, shown or not; the level manager hears the same press.
  if (input().GetDown(Control::Back)) ClosePanel();
  if (ads == kAdsShield) GetShieldAds();
}

void OutOfShield::ShowOutofShield() {
  SetActive(outOfShield, true);
  // Chosen once, when the dialog opens.
  const bool isReachable = IsNetworkReachable(engine());
  SetActive(online, isReachable);
  SetActive(offline, !isReachable);
}

void OutOfShield::WatchAds() {
  if (AdmobManager* ads = AdmobManager::Instance.get()) ads->ShowShieldAdInGame();
}

void OutOfShield::OpenShop() {
  SetActive(outOfShield, false);
  // The shop takes every touch and key, so a run left going under it would end in the next pit while
  // the player shops: the level pauses first, and the player comes back to it through the pause
  // overlay's countdown (the back key that closes the shop also starts it).
  if (auto* level = FindComponentOn<GamePlayManager>("GamePlayManager"); level && !level->isPaused) level->Pause();
  engine().sceneManager().LoadSceneAsync(kShopScene, LoadSceneMode::Additive);
}

void OutOfShield::CloseShop() { engine().sceneManager().UnloadSceneAsync(kShopScene); }

void OutOfShield::ClosePanel() { SetActive(outOfShield, false); }

void OutOfShield::GetShieldAds() {
  ads.clear();
  ShowRewardPopUp(engine(), kShieldRewardPopUp, {"ShopCanvas"});
  if (ShopManager* shop = ShopManager::Instance.get()) shop->UpdateText();
  RefreshShieldButton(engine(), shieldButton.get());
  ClosePanel();
}

void RegisterOutOfShield(TypeRegistry& r) {
  r.Register<OutOfShield>("OutOfShield")
      .Field("shieldButton", &OutOfShield::shieldButton)
      .Field("outOfShield", &OutOfShield::outOfShield)
      .Field("online", &OutOfShield::online)
      .Field("offline", &OutOfShield::offline)
      .Field("ads", &OutOfShield::ads)
      .Operation("ShowOutofShield", &OutOfShield::ShowOutofShield)
      .Operation("WatchAds", &OutOfShield::WatchAds)
      .Operation("OpenShop", &OutOfShield::OpenShop)
      .Operation("CloseShop", &OutOfShield::CloseShop)
      .Operation("ClosePanel", &OutOfShield::ClosePanel)
      .Operation("GetShieldAds", &OutOfShield::GetShieldAds);
}

}  // namespace orv
