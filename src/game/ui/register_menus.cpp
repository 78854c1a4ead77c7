/*
 * Runs the registration function of each menu component group on the one registry it is given.
 */
#include "game/ui/register_menus.h"

#include "game/ui/gain_feedback.h"
#include "game/ui/level_selection_manager.h"
#include "game/ui/main_menu_manager.h"
#include "game/ui/menu_parallax.h"
#include "game/ui/quick_guide_button.h"
#include "game/ui/settings_manager.h"
#include "game/ui/start_scene_manager.h"
#include "platform/scene/type_registry.h"

namespace orv {

void RegisterMenus(TypeRegistry& registry) {
  RegisterMainMenu(registry);
  RegisterLevelSelection(registry);
  RegisterStartScene(registry);
  RegisterSettings(registry);
  // Also registers FirstTimeTutorial and RateApp, which have no call of their own here.
  RegisterQuickGuide(registry);
  RegisterMenuParallax(registry);
  RegisterGainFeedback(registry);
}

}  // namespace orv
