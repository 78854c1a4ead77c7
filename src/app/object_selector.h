// How scenarios name an object: a name, `tag:<Tag>` or `type:<Component>`. Each picks the first
// active object in the engine's lookup order (persistent scene first, then scenes in load order,
// depth first within a scene).
#pragma once

#include <string>

#include "platform/core/result.h"

namespace orv {

class Engine;
class GameObject;

// Fails with the reason: no such active object, or an unknown component type for `type:`.
Result<GameObject*> SelectObject(Engine& engine, const std::string& selector);

}  // namespace orv
