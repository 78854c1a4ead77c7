#include "app/level_status.h"

#include <cmath>

#include "app/object_dump.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"

namespace orv {

namespace {
std::optional<int> IntAt(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return std::nullopt;
  return static_cast<int>(std::lround(it->get<double>()));
}
}  // namespace

LevelStatus ReadLevelStatus(Engine& engine) {
  LevelStatus s;
  const TypeInfo* manager = engine.registry().Find("GamePlayManager");
  if (!manager) return s;  // the game's level manager is not registered in this build
  s.cleared = engine.sceneManager().IsLoaded("GameClear");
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

}  // namespace orv
