/*
 * Maps property names to functions that write a sampled value onto a game object. The constructor
 * adds the built-in names, Add creates or rebinds an entry, and Find also makes "<Type>.enabled"
 * entries on demand. Curves hold pointers to these entries, so a rebind reaches them without a
 * reload.
 */
#include "platform/animation/animation_property.h"

#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"

namespace orv {

AnimationProperties::AnimationProperties(const TypeRegistry& types) : types_(types) {
  using K = AnimValueKind;
  // Reads the whole vector and writes it back with one axis changed, so x and y can be keyed by
  // separate curves.
  Add("position.x", K::Float, [](GameObject& o, const AnimValue& v) {
    Vec3 p = o.transform().localPosition();
    p.x = v.number;
    o.transform().SetLocalPosition(p);
  });
  Add("position.y", K::Float, [](GameObject& o, const AnimValue& v) {
    Vec3 p = o.transform().localPosition();
    p.y = v.number;
    o.transform().SetLocalPosition(p);
  });
  Add("rotation", K::Float, [](GameObject& o, const AnimValue& v) { o.transform().SetLocalRotation(v.number); });
  Add("scale.x", K::Float, [](GameObject& o, const AnimValue& v) {
    Vec3 s = o.transform().localScale();
    s.x = v.number;
    o.transform().SetLocalScale(s);
  });
  Add("scale.y", K::Float, [](GameObject& o, const AnimValue& v) {
    Vec3 s = o.transform().localScale();
    s.y = v.number;
    o.transform().SetLocalScale(s);
  });
  Add("active", K::Bool, [](GameObject& o, const AnimValue& v) { o.SetActive(v.number != 0); });
  // A null binder lets clips with this name load; ApplyPose skips the curve until Add supplies
  // one.
  Add("color", K::Color, nullptr);
  Add("sprite", K::Text, nullptr);
}

AnimationProperty& AnimationProperties::Add(const std::string& name, AnimValueKind kind,
                                            std::function<void(GameObject&, const AnimValue&)> apply) {
  // An existing entry is changed in place, never replaced, because curves point to it. Its prepare
  // function is left as it was, while the unbound warning may appear again.
  auto& slot = properties_[name];
  if (!slot) slot = std::make_unique<AnimationProperty>();
  slot->name = name;
  slot->kind = kind;
  slot->apply = std::move(apply);
  slot->warnedUnbound = false;
  return *slot;
}

AnimationProperty* AnimationProperties::Find(const std::string& name) {
  if (auto it = properties_.find(name); it != properties_.end()) return it->second.get();
  static constexpr std::string_view kEnabled = ".enabled";
  // Something must precede the suffix: "BoxCollider2D.enabled" looks up "BoxCollider2D", while
  // ".enabled" alone is refused.
  if (name.size() <= kEnabled.size() || name.compare(name.size() - kEnabled.size(), kEnabled.size(), kEnabled) != 0)
    return nullptr;
  const TypeInfo* type = types_.Find(name.substr(0, name.size() - kEnabled.size()));
  if (!type) return nullptr;
  // Made on first use, so every registered type has one without anyone listing them.
  return &Add(name, AnimValueKind::Bool, [type](GameObject& o, const AnimValue& v) {
    // Only the first matching component is switched; an object without one is left alone.
    for (const auto& c : o.components())
      if (type->isA(*c)) {
        c->SetEnabled(v.number != 0);
        return;
      }
  });
}

}  // namespace orv
