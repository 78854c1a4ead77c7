/*
 * Stores a run's progress and essences in the player record, if there is one, and then refreshes
 * the leaderboard.
 */
#include "game/flow/record_run.h"

#include <string>

#include "game/data/player_data.h"
#include "game/level/game_play_manager.h"
#include "platform/core/log.h"

namespace orv {

void RecordRun(const GamePlayManager& run, PlayerData* record, Log& log, const char* who) {
  if (!record) {
    log.Warning(std::string(who) + ": no player record, so this run is not recorded");
    return;
  }
  if (auto s = record->UpdateWorldData(run.worldID, run.progress, run.lightEssence); !s.ok())
    log.Error(std::string(who) + ": the run could not be saved: " + s.error());
  // Reached after a failed save too, which is logged and not returned.
  record->UpdateLightEssencesLeaderboard();
}

}  // namespace orv
