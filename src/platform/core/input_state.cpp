/*
 * Turns names into controls in two separate vocabularies. One maps a name the game asks about to a
 * single control, whose press this frame is then looked up; the other lists all the controls a key
 * or pad button presses. "z" is in both, but "space" is only in the second. Matching is exact,
 * including case.
 */
#include "platform/core/input_state.h"

namespace orv {

bool InputState::ControlFromName(std::string_view name, Control& out) {
  if (name == "Jump" || name == "jump") { out = Control::Jump; return true; }
  if (name == "z" || name == "action" || name == "Action") { out = Control::Action; return true; }
  if (name == "escape" || name == "back" || name == "Back" || name == "Escape") { out = Control::Back; return true; }
  return false;
}

bool ControlsForInput(std::string_view name, std::vector<Control>& out) {
  using C = Control;
  struct Binding {
    std::string_view name;
    std::vector<Control> controls;
  };
  static const Binding kBindings[] = {
      {"up", {C::Jump, C::Up}},          {"w", {C::Jump}},
      {"down", {C::Down}},               {"left", {C::Left}},
      {"right", {C::Right}},             {"tab", {C::Next}},
      {"shift-tab", {C::Previous}},      {"enter", {C::Submit}},
      {"space", {C::Jump, C::Submit}},   {"escape", {C::Back}},
      {"backspace", {C::Back}},          {"z", {C::Action}},
      {"j", {C::Action}},                {"x", {C::Shield}},
      {"k", {C::Shield}},                {"pad-a", {C::Jump, C::Submit}},
      {"pad-b", {C::Back}},              {"pad-x", {C::Action}},
      {"pad-y", {C::Shield}},            {"pad-up", {C::Up}},
      {"pad-down", {C::Down}},           {"pad-left", {C::Left}},
      {"pad-right", {C::Right}},         {"pad-lb", {C::Previous}},
      {"pad-rb", {C::Next}},
  };
  for (const Binding& b : kBindings)
    if (b.name == name) {
      // Replaces whatever the caller's list held; an unknown name leaves it untouched.
      out = b.controls;
      return true;
    }
  return false;
}

bool InputState::GetButtonDown(std::string_view name) const {
  Control c;
  // The && keeps the unset control from being read when the name is unknown, which counts as not
  // pressed.
  return ControlFromName(name, c) && GetDown(c);
}

}  // namespace orv
