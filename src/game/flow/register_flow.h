// Registers the scene-flow and sound types of the game.
#pragma once

namespace orv {
class TypeRegistry;
void RegisterFlow(TypeRegistry& registry);
}  // namespace orv
