/*
 * Lets the store act on screens that may not exist at the moment. The menu helpers look up the
 * live menu on each call and report its absence as false, so that a caller can take another way,
 * as ShopManager::CloseShop does.
 */
#include "game/store/store_screens.h"

#include "game/hero/shield_button.h"
#include "game/level/notice.h"
#include "game/ui/main_menu_manager.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"

namespace orv {

// Holds one request at a time: a second call before the menu's next Update replaces the first
// type.
bool SetMenuAdsPopUp(const std::string& adType) {
  MainMenuManager* menu = MainMenuManager::Instance.get();
  if (menu) menu->adsPopUpType = adType;
  return menu != nullptr;
}

bool ShowMenuNoticeAdsNotReady() {
  MainMenuManager* menu = MainMenuManager::Instance.get();
  if (menu) menu->ShowNoticeAdsNotReady();
  return menu != nullptr;
}

bool CloseShopOverMenu() {
  MainMenuManager* menu = MainMenuManager::Instance.get();
  if (menu) menu->CloseShop();
  return menu != nullptr;
}

void RefreshShieldButton(Engine& engine, ShieldButton* button) {
  if (!button) button = engine.FindObjectOfType<ShieldButton>();
  if (button) button->ChangeButtonImage();
}

GameObject* ShowRewardPopUp(Engine& engine, const char* resourcePath,
                            std::initializer_list<std::string_view> preferredCanvases) {
  // The canvas is chosen before anything is created, so no pop-up is left without a parent.
  Canvas* canvas = ChooseNoticeCanvas(engine, preferredCanvases);
  if (!canvas) {
    engine.log().Warning(std::string("\"") + resourcePath + "\" not shown: no canvas is loaded");
    return nullptr;
  }
  return InstantiateUnderCanvas(engine, resourcePath, *canvas);
}

}  // namespace orv
