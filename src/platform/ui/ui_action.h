// What a button, toggle or slider does: call a registered operation of a component on a target
// object, with the argument from scene data (or the control's new value when none is given).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/field_codec.h"
#include "platform/scene/object.h"

namespace orv {

class Engine;
class GameObject;

struct UIAction {
  Ref<GameObject> target;
  std::string component;  // registered type name; a subclass on the target matches too
  std::string operation;
  Json argument;          // null: no argument, or the control's value for toggles and sliders

  static void Describe(FieldSet<UIAction>& f);
  // An action built in code (screens made without a scene file): `operation` of `component` on `target`.
  static UIAction Call(GameObject& target, std::string component, std::string operation) {
    UIAction a;
    a.target = Ref<GameObject>(target);
    a.component = std::move(component);
    a.operation = std::move(operation);
    return a;
  }
  // Calls it; false (and a log line) when the target, component or operation is missing.
  bool Invoke(Engine& engine, const Json& value = Json()) const;
};

bool InvokeAll(Engine& engine, const std::vector<UIAction>& actions, const Json& value = Json());

}  // namespace orv
