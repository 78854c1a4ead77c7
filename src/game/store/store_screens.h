// What the store's components do to the screens around them: the main menu (alive or not), the
// shield button and the reward pop-ups. One place, so every caller follows the same rules.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace orv {

class Engine;
class GameObject;
class ShieldButton;

// Asks the live menu to show the pop-up of `adType` on its next frame; false when no menu is alive.
bool SetMenuAdsPopUp(const std::string& adType);
// The menu's not-ready notice; false when no menu is alive.
bool ShowMenuNoticeAdsNotReady();
// The menu's CloseShop; false when no menu is alive.
bool CloseShopOverMenu();
// ChangeButtonImage of `button`, else of the first ShieldButton found; nothing when there is none.
void RefreshShieldButton(Engine& engine, ShieldButton* button = nullptr);
// The reward pop-up `resourcePath` under the canvas of the first of `preferredCanvases` found, else
// the first canvas; null when there is no canvas or the template fails (logged).
GameObject* ShowRewardPopUp(Engine& engine, const char* resourcePath,
                            std::initializer_list<std::string_view> preferredCanvases);

}  // namespace orv
