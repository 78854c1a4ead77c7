// LevelList: the level catalogue in play order and the unlock rule. Belongs to a level's scene (not kept
// across loads) and publishes itself as `Instance` when it starts. Owned by its object. The catalogue is
// one data file, assets/settings/levels.json, which the scene generators read as well; a scene may
// still list its own `levels` (tests do), and then the file is not read.
#pragma once

#include <string>
#include <vector>

#include "game/data/level_data.h"
#include "platform/core/result.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace orv {

class LevelList : public Component {
 public:
  static Ref<LevelList> Instance;

  static constexpr const char* kFile = "settings/levels.json";

  std::vector<LevelData> levels;  // scene-set, else read from kFile when the list starts; play order

  // Reads the catalogue file when the scene lists no levels, then publishes Instance.
  void Start() override;

  // Index of the first entry with this levelId; 0 when none has it (an unknown id acts as the first).
  int FetchCurrentLevelById(const std::string& id) const;
  // Whether the level after index `id` is open: false for a negative id and for the last entry (or
  // beyond); otherwise whether the running record's essence total reaches the next entry's requirement
  // (with no running record the total is 0).
  bool CheckLimitLevel(int id) const;
  // Single-mode load of the scene of the entry after `id`; nothing when there is none.
  void LoadNextLevel(int id);
};

// Reads the catalogue file's {"levels": [{"levelId", "levelSceneName", "requireLightEssence", "title"}]};
// an error names the file and the place ("settings/levels.json: levels[2].requireLightEssence: ...").
Result<std::vector<LevelData>> ReadLevelCatalogue(AssetCache& assets);

}  // namespace orv
