/*
 * Switches on the button group of the stored layout when the level starts and switches the other
 * one off.
 */
#include "game/ui/control_setting.h"

#include "game/ui/menu_preferences.h"
#include "platform/scene/engine.h"

namespace orv {

void ControlSetting::Start() {
  const bool isLayoutB = IsControlLayoutB(engine());
  if (controlA) controlA->SetActive(!isLayoutB);
  if (controlB) controlB->SetActive(isLayoutB);
}

}  // namespace orv
