// Registers every type of the game, subsystem by subsystem, in one place.
#pragma once

namespace orv {
class TypeRegistry;
void RegisterGame(TypeRegistry& registry);
}  // namespace orv
