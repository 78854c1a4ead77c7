// RegisterEnemies: the enemy, the robomb and the level props, for scene and template files.
#pragma once

namespace orv {

class TypeRegistry;

void RegisterEnemies(TypeRegistry& registry);

}  // namespace orv
