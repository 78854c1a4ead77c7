// The JSON form of an object that scenarios print (`dump`), read (`expect`) and write (`set`):
//
//   {"name": "Hero", "tag": "Hero", "layer": 8, "active": true,
//    "Transform": {"position": [x, y, z], "rotation": 0, "localScale": [1, 1, 1]},
//    "Mover": {"velocity": [1, 0], "isMoving": true, "distance": 2.5, "jumps": 0}}
//
// Each component sits under its registered type name with its scene-set fields, then its state.
// A second component of the same type is "Mover#2", a third "Mover#3". Unregistered components are
// left out. `position` and `rotation` are world values, `localScale` is local.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"

namespace orv {

class Component;
class Engine;
class GameObject;

// Keys keep this order: the object's own, Transform, then components in the object's order, each
// with its fields in registration order, then its state.
nlohmann::ordered_json DumpObject(Engine& engine, const GameObject& object);

// The part of the dump that a scenario's <Component> names: "GameObject" (the whole object),
// "Transform", or a component type; a base type finds the first component of a subclass, and
// "Type#2" the second. The error says whether the type is unknown or just not on the object.
Result<nlohmann::json> DumpPart(Engine& engine, GameObject& object, const std::string& component);

// The component a scenario line names, as DumpPart finds it.
Result<Component*> FindNamedComponent(Engine& engine, GameObject& object, const std::string& component);

// Writes `value` at the dotted `path` of a part: the first segment is a scene-set field (writing a
// state-only field is an error), deeper segments change part of its value, which is then read back
// through the field's own codec. For "GameObject": name, tag, layer, active; for "Transform":
// position (world), rotation (world degrees), localScale.
Status SetMember(Engine& engine, GameObject& object, const std::string& component, const std::string& path,
                 const nlohmann::json& value);

// Rounds values that are exactly floats to their shortest text (0.1f prints as 0.1, not
// 0.10000000149011612), so dumps read as the data was written.
void TidyFloats(nlohmann::json& j);
void TidyFloats(nlohmann::ordered_json& j);

}  // namespace orv
