// Registers the level-play types of the game.
#pragma once

namespace orv {
class TypeRegistry;
void RegisterLevel(TypeRegistry& registry);
}  // namespace orv
