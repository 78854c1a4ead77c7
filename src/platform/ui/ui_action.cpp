/*
 * Runs an action named in data: the component and operation names are looked up in the registry,
 * the argument is converted, and the operation is called on the target. Each way this can fail
 * logs a warning and answers false.
 */
#include "platform/ui/ui_action.h"

#include "platform/scene/engine.h"

namespace orv {

void UIAction::Describe(FieldSet<UIAction>& f) {
  f.Field("target", &UIAction::target)
      .Field("component", &UIAction::component)
      .Field("operation", &UIAction::operation)
      .Field("argument", &UIAction::argument);
}

bool UIAction::Invoke(Engine& engine, const Json& value) const {
  GameObject* o = target.get();
  if (!o) {
    engine.log().Warning("UI action " + operation + ": its target is gone");
    return false;
  }
  const TypeInfo* wanted = engine.registry().Find(component);
  if (!wanted) {
    engine.log().Warning("UI action on \"" + o->name() + "\": unknown component type " + component);
    return false;
  }
  for (const auto& c : o->components()) {
    if (!wanted->isA(*c)) continue;
    const TypeInfo* actual = engine.registry().TypeOf(*c);
    const OperationInfo* op = (actual ? actual : wanted)->FindOperation(operation);
    // Only the first matching component is tried; if its type lacks the operation, the warning at
    // the end is logged.
    if (!op) break;
    OperationArg arg;
    std::string error;
    // An argument from the data wins over the control's value: with 3 given, a toggle's `true` is
    // not passed.
    const Json& given = argument.is_null() ? value : argument;
    if (!TypeRegistry::ToArgument(*op, given.is_null() && op->param == OperationInfo::Param::None ? Json() : given, arg, error)) {
      engine.log().Warning("UI action " + component + "." + operation + " on \"" + o->name() + "\": " + error);
      return false;
    }
    op->call(*c, arg);
    return true;
  }
  engine.log().Warning("UI action on \"" + o->name() + "\": no " + component + "." + operation);
  return false;
}

bool InvokeAll(Engine& engine, const std::vector<UIAction>& actions, const Json& value) {
  bool all = true;
  // Invoke stands before `&&`, so the later actions still run after one has failed.
  for (const auto& a : actions) all = a.Invoke(engine, value) && all;
  return all;
}

}  // namespace orv
