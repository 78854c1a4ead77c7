#include "game/store/store_screens.h"

#include "game/flow/notice.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"

#if __has_include("game/ui/main_menu_manager.h")
#include "game/ui/main_menu_manager.h"
#define ORV_STORE_HAS_MENU 1
#endif
#if __has_include("game/hero/shield_button.h")
#include "game/hero/shield_button.h"
#define ORV_STORE_HAS_SHIELD_BUTTON 1
#endif

namespace orv {

bool IsMainMenuAlive() {
#ifdef ORV_STORE_HAS_MENU
  return static_cast<bool>(MainMenuManager::Instance);
#else
  return false;
#endif
}

bool SetMenuAdsPopUp(const std::string& adType) {
#ifdef ORV_STORE_HAS_MENU
  if (MainMenuManager* menu = MainMenuManager::Instance.get()) {
    menu->adsPopUpType = adType;
    return true;
  }
#endif
  (void)adType;
  return false;
}

bool ShowMenuNoticeAdsNotReady() {
#ifdef ORV_STORE_HAS_MENU
  if (MainMenuManager* menu = MainMenuManager::Instance.get()) {
    menu->ShowNoticeAdsNotReady();
    return true;
  }
#endif
  return false;
}

bool CloseShopOverMenu() {
#ifdef ORV_STORE_HAS_MENU
  if (MainMenuManager* menu = MainMenuManager::Instance.get()) {
    menu->CloseShop();
    return true;
  }
#endif
  return false;
}

void RefreshShieldButton(Engine& engine, ShieldButton* button) {
#ifdef ORV_STORE_HAS_SHIELD_BUTTON
  if (!button) button = engine.FindObjectOfType<ShieldButton>();
  if (button) button->ChangeButtonImage();
#else
  (void)engine;
  (void)button;
#endif
}

GameObject* ShowRewardPopUp(Engine& engine, const char* resourcePath,
                            std::initializer_list<std::string_view> preferredCanvases) {
  Canvas* canvas = ChooseNoticeCanvas(engine, preferredCanvases);
  if (!canvas) {
    engine.log().Warning(std::string("\"") + resourcePath + "\" not shown: no canvas is loaded");
    return nullptr;
  }
  return InstantiateUnderCanvas(engine, resourcePath, *canvas);
}

}  // namespace orv
