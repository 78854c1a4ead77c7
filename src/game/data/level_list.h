// LevelList: the level catalogue in play order and the unlock rule. Belongs to a level's scene (not kept
// across loads) and publishes itself as `Instance` when it starts. Owned by its object.
#pragma once

#include <string>
#include <vector>

#include "game/data/level_data.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace orv {

class LevelList : public Component {
 public:
  static Ref<LevelList> Instance;

  std::vector<LevelData> levels;  // scene-set, play order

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

}  // namespace orv
