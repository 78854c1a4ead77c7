/*
 * Reads a level's outcome from the running engine and prints it as one line. ReadLevelStatus takes
 * the numbers from the manager's JSON dump, and PrintLevelStatus treats an empty progress as the
 * sign that there is nothing to report.
 */
#include "app/level_status.h"

#include <cmath>

#include "app/object_dump.h"
#include "game/level/goal.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"

namespace orv {

namespace {
// Empty when the key is absent or its value is not a number; otherwise rounded to the nearest
// integer, so 63.5 gives 64.
std::optional<int> IntAt(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return std::nullopt;
  return static_cast<int>(std::lround(it->get<double>()));
}
}  // namespace

LevelStatus ReadLevelStatus(Engine& engine) {
  LevelStatus s;
  const TypeInfo* manager = engine.registry().Find("GamePlayManager");
  // Leaves cleared empty as well; past this point it holds true or false.
  if (!manager) return s;  // the game's level manager is not registered in this build
  // Cleared once the hero has reached the goal; the level-clear overlay follows a moment later.
  s.cleared = engine.sceneManager().IsLoaded("GameClear");
  for (Goal* goal : engine.FindObjectsOfType<Goal>())
    if (goal->isReached) s.cleared = true;
  if (Component* c = engine.FindObjectOfType(*manager)) {
    auto part = DumpPart(engine, c->gameObject(), "GamePlayManager");
    if (part.ok()) {
      s.progress = IntAt(part.value(), "progress");
      s.lightEssence = IntAt(part.value(), "lightEssence");
      s.maxLightEssence = IntAt(part.value(), "maxLightEssence");
    }
  }
  return s;
}

void PrintLevelStatus(Engine& engine, std::ostream& out) {
  const LevelStatus level = ReadLevelStatus(engine);
  if (!level.progress) return;
  out << "orvalen: progress " << *level.progress << "%";
  // The total falls back to 10 when the dump gave no maxLightEssence.
  if (level.lightEssence) out << ", light essences " << *level.lightEssence << "/" << level.maxLightEssence.value_or(10);
  out << (level.cleared.value_or(false) ? ", goal reached" : ", goal not reached") << "\n";
}

}  // namespace orv
