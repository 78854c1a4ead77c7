/*
 * Runs the dialog by polling: Update watches the back key and the ads field, which AdmobManager
 * sets when a heart reward is earned. GetHeartAds then shows the result and closes the panel;
 * adding the hearts is AdmobManager's work. OpenShop loads the shop additively, so the overlay
 * beneath it stays loaded.
 */
#include "game/store/out_of_heart.h"

#include "game/flow/game_over_manager.h"
#include "game/store/admob_manager.h"
#include "game/store/out_of_shield.h"
#include "game/store/shop_manager.h"
#include "game/store/store_screens.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/type_registry.h"

namespace orv {

void OutOfHeart::Start() { ClosePanel(); }

void OutOfHeart::Update() {
  if (input().GetDown(Control::Back) && Find(kOutOfHeartPanelName)) ClosePanel();
  if (ads == kAdsHeart) GetHeartAds();
}

void OutOfHeart::WatchAds() {
  // Within this statement the local pointer ads hides the string member of the same name.
  if (AdmobManager* ads = AdmobManager::Instance.get()) ads->ShowHeartAdGameOver();
}

void OutOfHeart::OpenShop() {
  ClosePanel();
  engine().sceneManager().LoadSceneAsync(kShopScene, LoadSceneMode::Additive);
}

void OutOfHeart::ClosePanel() {
  if (outOfHeart) outOfHeart->SetActive(false);
}

void OutOfHeart::GetHeartAds() {
  // Cleared first, so Update shows the pop-up once per reward instead of on every frame.
  ads.clear();
  ShowRewardPopUp(engine(), kHeartRewardPopUp, {"ShopCanvas", "GameOverCanvas"});
  if (ShopManager* shop = ShopManager::Instance.get()) shop->UpdateText();
  if (GameOverManager* overlay = GameOverManager::Instance.get()) overlay->UpdateHeartText();
  ClosePanel();
}

void RegisterOutOfHeart(TypeRegistry& r) {
  r.Register<OutOfHeart>("OutOfHeart")
      .Field("outOfHeart", &OutOfHeart::outOfHeart)
      .Field("ads", &OutOfHeart::ads)
      .Operation("WatchAds", &OutOfHeart::WatchAds)
      .Operation("OpenShop", &OutOfHeart::OpenShop)
      .Operation("ClosePanel", &OutOfHeart::ClosePanel)
      .Operation("GetHeartAds", &OutOfHeart::GetHeartAds);
}

}  // namespace orv
