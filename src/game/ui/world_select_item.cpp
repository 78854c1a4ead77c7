/*
 * Fills one world's card when the component starts. Saved bests are copied into the fields, the
 * texts are built from those fields, so the copy must come first, and the essence total then sets
 * the button and lock panel. The card is a snapshot: later changes show only when these steps run
 * again.
 */
#include "game/ui/world_select_item.h"

#include <filesystem>
#include <system_error>

#include "game/data/player_data.h"
#include "game/ui/level_selection_manager.h"
#include "platform/scene/asset_cache.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace orv {

void WorldSelectItem::Start() { InitialSetting(); }

void WorldSelectItem::InitialSetting() {
  GetDataFormPlayerData();
  UpdateText();
  CheckUnlock();
}

void WorldSelectItem::GetDataFormPlayerData() {
  PlayerData* record = PlayerData::Instance.get();
  if (!record) return;
  if (const WorldData* world = record->FetchWorldDataByID(worldID)) {
    progress = world->progress;
    lightEssence = world->lightEssence;
  }
}

void WorldSelectItem::UpdateText() {
  if (progressText) progressText->SetText(std::to_string(progress) + "%");
  if (lightEssenceText) lightEssenceText->SetText(std::to_string(lightEssence) + "/" + std::to_string(maxLightEssence));
}

void WorldSelectItem::CheckUnlock() {
  const LevelSelectionManager* panel = LevelSelectionManager::Instance.get();
  // Without a manager the total is 0, so only a world whose lightRequire is 0 or less can unlock.
  const int total = panel ? panel->allLights : 0;
  std::error_code ec;
  // Passing ec makes a failed lookup answer false instead of throwing, which leaves the world
  // locked.
  const bool isBuilt =
      !sceneName.empty() && std::filesystem::is_regular_file(engine().assets().root() / SceneManager::SceneFile(sceneName), ec);
  isUnlocked_ = total >= lightRequire && isBuilt;
  if (auto* button = GetComponent<Button>()) button->interactable = isUnlocked_;
  if (lockPanel) lockPanel->SetActive(!isUnlocked_);
}

}  // namespace orv
