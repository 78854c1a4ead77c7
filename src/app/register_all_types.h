// The one place where every component type of the engine and the game is registered with an Engine.
// Each module contributes one Register…(TypeRegistry&) line to RegisterAllTypes.
#pragma once

namespace orv {

class Engine;

void RegisterAllTypes(Engine& engine);

}  // namespace orv
