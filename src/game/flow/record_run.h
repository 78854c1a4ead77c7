// Recording a run, as the pause, game-over and level-clear overlays do: the record keeps the world's
// best progress and essences from the level manager (and saves), then the essence total goes to the
// leaderboard. `who` names the overlay in the log lines.
#pragma once

namespace orv {

class GamePlayManager;
class Log;
class PlayerData;

void RecordRun(const GamePlayManager& run, PlayerData* record, Log& log, const char* who);

}  // namespace orv
