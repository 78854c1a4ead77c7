// What autoplay reports of a level after its replay: cleared or not, progress, light essences.
// It reads what the scenes show: the "progress", "lightEssence" and "maxLightEssence" values of the
// first active "GamePlayManager" component (through the type registry, as `dump` does), and "cleared"
// once a `Goal` is reached or the scene "GameClear" is loaded. Values it cannot find stay empty and
// print as "?".
#pragma once

#include <optional>
#include <ostream>

namespace orv {

class Engine;

struct LevelStatus {
  std::optional<bool> cleared;
  std::optional<int> progress;  // whole percent
  std::optional<int> lightEssence;
  std::optional<int> maxLightEssence;
};

LevelStatus ReadLevelStatus(Engine& engine);

// When a level runs, one line on how the run went: "orvalen: progress 64%, light essences 7/10, goal
// not reached". Nothing otherwise.
void PrintLevelStatus(Engine& engine, std::ostream& out);

}  // namespace orv
