/*
 * Turns a live object into JSON and writes JSON values back into it, using the field tables of the
 * type registry. Reading goes from the object through DumpTransform and DumpComponent to
 * TidyFloats, which comes last because it rewrites the finished tree in place. Writing goes the
 * other way: SetMember splits the path, finds the component, dumps the field's current value when
 * just a part of it changes, patches that copy and hands it to the field's reader. Nothing is kept
 * here between calls.
 */
#include "app/object_dump.h"

#include <cstdlib>
#include <map>

#include "app/json_path.h"
#include "app/object_selector.h"
#include "platform/core/number_text.h"
#include "platform/scene/engine.h"

namespace orv {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace {

// Asks the registry about the object itself first and falls back to the component's own type name.
// A null result means the type is not registered, and DumpObject then leaves the component out.
const TypeInfo* TypeOfComponent(Engine& engine, const Component& c) {
  if (const TypeInfo* t = engine.registry().TypeOf(c)) return t;
  if (!c.typeName().empty()) return engine.registry().Find(c.typeName());
  return nullptr;
}

OrderedJson DumpComponent(const TypeInfo& info, const Component& c) {
  const void* owner = static_cast<const Component*>(&c);
  OrderedJson out = OrderedJson::object();
  for (const auto& f : info.fields)
    if (f.write) out[f.name] = f.write(owner);
  // State goes in after the fields, and an entry that repeats an earlier name replaces its value
  // but keeps its place in the order.
  for (const auto& f : info.state)
    if (f.write) out[f.name] = f.write(owner);
  return out;
}

OrderedJson DumpTransform(const Transform& t) {
  const Vec3 p = t.position(), s = t.localScale();
  return OrderedJson{{"position", OrderedJson::array({p.x, p.y, p.z})},
                     {"rotation", t.rotation()},
                     {"localScale", OrderedJson::array({s.x, s.y, s.z})}};
}

// "Mover#2" -> ("Mover", 2).
std::pair<std::string, int> SplitOrdinal(const std::string& name) {
  const size_t hash = name.rfind('#');
  // Without a # or with nothing after it, the whole name is the type and the ordinal is 1, so
  // "Mover" and "Mover#1" pick the same component.
  if (hash == std::string::npos || hash + 1 == name.size()) return {name, 1};
  const std::string digits = name.substr(hash + 1);
  for (char c : digits)
    if (c < '0' || c > '9') return {name, 1};
  return {name.substr(0, hash), std::max(1, std::atoi(digits.c_str()))};
}

FieldReadContext ScenarioContext(Engine& engine) {
  FieldReadContext ctx;
  ctx.assets = &engine.assets();
  // In a scenario, {"ref": "<object>"} names an object the way every other line does.
  ctx.resolve = [&engine](const std::string& selector) -> GameObject* {
    auto r = SelectObject(engine, selector);
    return r.ok() ? r.value() : nullptr;
  };
  return ctx;
}

// Writes `value` at `rest` (a dotted path, possibly empty) inside `whole`.
Status Patch(Json& whole, const std::string& rest, const Json& value) {
  if (rest.empty()) {
    // An empty path replaces the whole value. Both callers pass a copy, so a failure here does not
    // touch the live object.
    whole = value;
    return Status::Ok();
  }
  auto at = JsonAt(whole, rest);
  if (!at.ok()) return Status::Fail(at.error());
  *at.value() = value;
  return Status::Ok();
}

Status SetGameObject(GameObject& o, const std::string& field, const std::string& rest, const Json& value) {
  if (!rest.empty()) return Status::Fail("GameObject." + field + " has no parts");
  if (field == "name" || field == "tag") {
    if (!value.is_string()) return Status::Fail("GameObject." + field + ": expected a text");
    field == "name" ? o.SetName(value.get<std::string>()) : o.SetTag(value.get<std::string>());
  } else if (field == "layer") {
    // JSON keeps 8 and 8.0 apart, so a layer written as 8.0 is refused even though its value is
    // whole.
    if (!value.is_number_integer() || value.get<int>() < 0 || value.get<int>() > 31)
      return Status::Fail("GameObject.layer: expected a whole number 0..31");
    o.SetLayer(value.get<int>());
  } else if (field == "active") {
    if (!value.is_boolean()) return Status::Fail("GameObject.active: expected true or false");
    o.SetActive(value.get<bool>());
  } else {
    return Status::Fail("GameObject has no field \"" + field + "\" (name, tag, layer, active)");
  }
  return Status::Ok();
}

Status SetTransform(Engine& engine, Transform& t, const std::string& field, const std::string& rest, const Json& value) {
  // The current transform is dumped first so that a path can change one part and leave the rest:
  // with position [1, 2, 3] and a path to the middle element, the value 5 gives [1, 5, 3], which
  // then goes to SetPosition in one piece. The dump also serves as the list of valid field names.
  Json whole = Json(DumpTransform(t));
  if (!whole.contains(field)) return Status::Fail("Transform has no field \"" + field + "\" (position, rotation, localScale)");
  Json part = whole[field];
  if (auto s = Patch(part, rest, value); !s.ok()) return Status::Fail("Transform." + field + ": " + s.error());
  FieldReadContext ctx = ScenarioContext(engine);
  std::string e;
  if (field == "rotation") {
    float r = 0;
    if (!FieldCodec<float>::Read(part, r, ctx, e)) return Status::Fail("Transform.rotation: " + e);
    t.SetRotation(r);
    return Status::Ok();
  }
  Vec3 v;
  if (!FieldCodec<Vec3>::Read(part, v, ctx, e)) return Status::Fail("Transform." + field + ": " + e);
  field == "position" ? t.SetPosition(v) : t.SetLocalScale(v);
  return Status::Ok();
}

}  // namespace

OrderedJson DumpObject(Engine& engine, const GameObject& object) {
  OrderedJson out{{"name", object.name()}, {"tag", object.tag()}, {"layer", object.layer()}, {"active", object.activeSelf()}};
  out["Transform"] = DumpTransform(object.transform());
  std::map<std::string, int> seen;
  for (const auto& c : object.components()) {
    const TypeInfo* info = TypeOfComponent(engine, *c);
    if (!info) continue;
    // Numbering follows the exact registered type, in component order: the first Mover keeps the
    // bare name and the second becomes "Mover#2". FindNamedComponent counts subclasses too, so its
    // ordinals can differ from these keys when a base type and its subclass sit on one object.
    const int n = ++seen[info->name];
    out[n == 1 ? info->name : info->name + "#" + std::to_string(n)] = DumpComponent(*info, *c);
  }
  TidyFloats(out);
  return out;
}

Result<Component*> FindNamedComponent(Engine& engine, GameObject& object, const std::string& component) {
  using R = Result<Component*>;
  const auto [typeName, ordinal] = SplitOrdinal(component);
  const TypeInfo* type = engine.registry().Find(typeName);
  if (!type) return R::Fail("unknown component type \"" + typeName + "\"");
  int n = 0;
  for (const auto& c : object.components())
    if (type->isA(*c) && ++n == ordinal) return R::Ok(c.get());
  // After the loop n is the number of matches, so "Mover#3" on an object with two reports that it
  // has 2 Mover, not 3.
  if (ordinal > 1 && n > 0)
    return R::Fail("\"" + object.name() + "\" has " + std::to_string(n) + " " + typeName + ", not " + std::to_string(ordinal));
  return R::Fail("\"" + object.name() + "\" has no " + typeName);
}

Result<Json> DumpPart(Engine& engine, GameObject& object, const std::string& component) {
  using R = Result<Json>;
  if (component == "GameObject") return R::Ok(Json(DumpObject(engine, object)));
  OrderedJson part;
  if (component == "Transform") {
    part = DumpTransform(object.transform());
  } else if (component == "Time") {
    // The engine's clock, the same whichever object names it (`expect GamePlayManager Time timeScale == 0.5`).
    const Time& t = engine.time();
    part = OrderedJson{{"timeScale", t.timeScale}, {"time", t.time}, {"deltaTime", t.deltaTime},
                       {"realtimeSinceStartup", t.realtimeSinceStartup}, {"frameCount", t.frameCount}};
  } else {
    auto c = FindNamedComponent(engine, object, component);
    if (!c.ok()) return R::Fail(c.error());
    part = DumpComponent(*TypeOfComponent(engine, *c.value()), *c.value());
  }
  TidyFloats(part);
  // Plain Json sorts object keys by name, so the registration order of a dump survives in
  // DumpObject's own result but not here.
  return R::Ok(Json(part));
}

Status SetMember(Engine& engine, GameObject& object, const std::string& component, const std::string& path,
                 const Json& value) {
  // For "velocity.x" the field is "velocity" and the rest is "x"; without a dot, npos makes substr
  // take the whole path and the rest stays empty.
  const size_t dot = path.find('.');
  const std::string field = path.substr(0, dot);
  const std::string rest = dot == std::string::npos ? std::string() : path.substr(dot + 1);
  if (component == "GameObject") return SetGameObject(object, field, rest, value);
  if (component == "Transform") return SetTransform(engine, object.transform(), field, rest, value);

  auto found = FindNamedComponent(engine, object, component);
  if (!found.ok()) return Status::Fail(found.error());
  Component& c = *found.value();
  const TypeInfo& info = *TypeOfComponent(engine, c);
  const FieldInfo* f = nullptr;
  // Searching from the back makes the last registered field of a name win, which matches
  // DumpComponent, where a later field's write replaces an earlier one.
  for (auto it = info.fields.rbegin(); it != info.fields.rend() && !f; ++it)
    if (it->name == field && it->read) f = &*it;
  if (!f) {
    for (const auto& s : info.state)
      if (s.name == field) return Status::Fail(info.name + "." + field + " is state, which the component computes; it cannot be set");
    return Status::Fail(info.name + " has no field \"" + field + "\"");
  }
  void* owner = static_cast<Component*>(&c);
  Json whole = value;
  if (!rest.empty()) {
    whole = f->write(owner);  // the field's current value, to change a part of
    if (auto s = Patch(whole, rest, value); !s.ok()) return Status::Fail(info.name + "." + field + ": " + s.error());
  }
  FieldReadContext ctx = ScenarioContext(engine);
  std::string e;
  if (!f->read(owner, whole, ctx, e)) return Status::Fail(info.name + "." + path + ": " + e);
  return Status::Ok();
}

template <class J>
void TidyFloatsIn(J& j) {
  if (j.is_number_float()) {
    const double d = j.template get<double>();
    // For 0.1f the stored double is 0.10000000149011612; it survives the trip through float, so
    // its shortest text 0.1 is parsed back into the double 0.1. The double 0.1 itself changes in
    // that trip and returns early, as does NaN, which equals nothing.
    const float f = static_cast<float>(d);
    if (static_cast<double>(f) != d) return;  // a true double keeps its digits
    j = std::strtod(ShortestText(f).c_str(), nullptr);
  } else if (j.is_array() || j.is_object()) {
    for (auto& x : j) TidyFloatsIn(x);
  }
}

void TidyFloats(Json& j) { TidyFloatsIn(j); }
void TidyFloats(OrderedJson& j) { TidyFloatsIn(j); }

}  // namespace orv
