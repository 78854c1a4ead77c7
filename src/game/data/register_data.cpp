/*
 * Hands PlayerData and GooglePlayGameScript to their own registration functions and registers
 * LevelList directly, binding the names "levels" and "LoadNextLevel" to its members.
 */
#include "game/data/register_data.h"

#include "game/data/google_play_game_script.h"
#include "game/data/level_list.h"
#include "game/data/player_data.h"
#include "platform/scene/type_registry.h"

namespace orv {

void RegisterData(TypeRegistry& registry) {
  RegisterPlayerData(registry);
  RegisterGooglePlayGameScript(registry);
  registry.Register<LevelList>("LevelList")
      .Field("levels", &LevelList::levels)
      .Operation("LoadNextLevel", &LevelList::LoadNextLevel);
}

}  // namespace orv
