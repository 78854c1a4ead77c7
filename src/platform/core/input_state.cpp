#include "platform/core/input_state.h"

namespace orv {

bool InputState::ControlFromName(std::string_view name, Control& out) {
  if (name == "Jump" || name == "jump") { out = Control::Jump; return true; }
  if (name == "z" || name == "action" || name == "Action") { out = Control::Action; return true; }
  if (name == "escape" || name == "back" || name == "Back" || name == "Escape") { out = Control::Back; return true; }
  return false;
}

bool InputState::GetButtonDown(std::string_view name) const {
  Control c;
  return ControlFromName(name, c) && GetDown(c);
}

}  // namespace orv
