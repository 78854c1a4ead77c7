// RegisterData: registers the player-data subsystem's component types (PlayerData, LevelList, GooglePlayGameScript) with
// their scene-set fields and operations. Called once from the app's RegisterAllTypes.
#pragma once

namespace orv {

class TypeRegistry;

void RegisterData(TypeRegistry& registry);

}  // namespace orv
