// The properties an animation clip can key, by name ("position.x", "active", "BoxCollider2D.enabled").
// Owned by the AnimationSystem; other modules add binders here (the renderer binds "sprite" and "color").
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/math.h"

namespace orv {

class GameObject;
class TypeRegistry;

enum class AnimValueKind { Float, Bool, Color, Text };

// One sampled value. Only the member of the property's kind is meaningful; a bool is number 0 or 1.
struct AnimValue {
  float number = 0;
  Color color{};
  std::string text;
};

struct AnimationProperty {
  std::string name;
  AnimValueKind kind = AnimValueKind::Float;
  // Writes the value on the keyed object. Empty while the property is declared but not yet bound by
  // the module that owns it; its keys then load and sample but change nothing.
  std::function<void(GameObject& target, const AnimValue& value)> apply;
  // Readies a keyed value before it is first shown (the renderer loads a keyed sprite), so that the
  // frame a clip first reaches the key does not read and build it. Called once for each key of each
  // controller, when the first animator using the controller wakes; may be empty.
  std::function<void(const AnimValue& value)> prepare;
  bool warnedUnbound = false;  // the log says once that an unbound property was keyed
};

class AnimationProperties {
 public:
  // Built in: position.x, position.y, rotation, scale.x, scale.y (local transform values), active, and
  // "<Type>.enabled" for any registered component type. "color" and "sprite" are declared, unbound.
  explicit AnimationProperties(const TypeRegistry& types);

  // Adds a property, or rebinds one of that name (clips already loaded see the new binder).
  AnimationProperty& Add(const std::string& name, AnimValueKind kind,
                         std::function<void(GameObject&, const AnimValue&)> apply);
  // Null when the name is neither added nor "<registered Type>.enabled". The pointer stays valid for
  // the life of this registry.
  AnimationProperty* Find(const std::string& name);

 private:
  const TypeRegistry& types_;
  std::map<std::string, std::unique_ptr<AnimationProperty>> properties_;
};

}  // namespace orv
