/*
 * Drives the world selection panel. InitialSetting copies the essence total from the player record
 * to the label and has the world cards refresh themselves; it runs in Start and again each time
 * the menu opens an already started panel. Closing, by operation or by the Back key, is handed to
 * the menu, which hides the panel and shows its own again.
 */
#include "game/ui/level_selection_manager.h"

#include "game/data/player_data.h"
#include "game/ui/main_menu_manager.h"
#include "game/ui/world_select_item.h"
#include "platform/scene/engine.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/graphic.h"

namespace orv {

void LevelSelectionManager::Start() {
  // The menu reaches the panel through this reference. Before the first Start it may be empty, and
  // then the refresh below does the work.
  Instance.Reset(this);
  menuManager.Reset(FindComponentOn<MainMenuManager>("MainMenuManager"));
  if (!menuManager) log().Error("LevelSelectionManager: no object \"MainMenuManager\" with a MainMenuManager");
  InitialSetting();
}

void LevelSelectionManager::Update() {
  if (input().GetDown(Control::Back)) CloseLevelSelection();
}

void LevelSelectionManager::InitialSetting() {
  PlayerData* record = PlayerData::Instance.get();
  // With no player record the total shows as 0.
  allLights = record ? record->GetAllLightEssense() : 0;
  UpdateLightText();
  for (WorldSelectItem* item : FindObjectsOfType<WorldSelectItem>()) item->InitialSetting();
}

void LevelSelectionManager::UpdateLightText() {
  if (lightText) lightText->SetText(std::to_string(allLights));
}

// The menu notes the frame in which it closes the panel, so the same Back press does not also quit
// the app. Without a menu nothing happens; Start has logged that.
void LevelSelectionManager::CloseLevelSelection() {
  if (menuManager) menuManager->CloseLevelSelection();
}

void RegisterLevelSelection(TypeRegistry& r) {
  r.Register<LevelSelectionManager>("LevelSelectionManager")
      .Field("lightText", &LevelSelectionManager::lightText)
      .State("menuManager", &LevelSelectionManager::menuManager)
      .State("allLights", &LevelSelectionManager::allLights)
      .Operation("InitialSetting", &LevelSelectionManager::InitialSetting)
      .Operation("UpdateLightText", &LevelSelectionManager::UpdateLightText)
      .Operation("CloseLevelSelection", &LevelSelectionManager::CloseLevelSelection);
  // The card type is registered together with its panel, so one call covers both.
  r.Register<WorldSelectItem>("WorldSelectItem")
      .Field("worldID", &WorldSelectItem::worldID)
      .Field("progress", &WorldSelectItem::progress)
      .Field("lightEssence", &WorldSelectItem::lightEssence)
      .Field("maxLightEssence", &WorldSelectItem::maxLightEssence)
      .Field("lightRequire", &WorldSelectItem::lightRequire)
      .Field("sceneName", &WorldSelectItem::sceneName)
      .Field("lockPanel", &WorldSelectItem::lockPanel)
      .Field("progressText", &WorldSelectItem::progressText)
      .Field("lightEssenceText", &WorldSelectItem::lightEssenceText)
      .State("isUnlocked", &WorldSelectItem::isUnlocked_)
      .Operation("InitialSetting", &WorldSelectItem::InitialSetting)
      .Operation("GetDataFormPlayerData", &WorldSelectItem::GetDataFormPlayerData)
      .Operation("UpdateText", &WorldSelectItem::UpdateText)
      .Operation("CheckUnlock", &WorldSelectItem::CheckUnlock);
}

}  // namespace orv
