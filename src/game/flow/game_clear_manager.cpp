#include "game/flow/game_clear_manager.h"

#include "game/flow/record_run.h"

#include <string_view>

#include "game/data/google_play_game_script.h"
#include "game/data/gpgs_ids.h"
#include "game/data/level_list.h"
#include "game/data/player_data.h"
#include "game/flow/audio_manager.h"
#include "game/flow/bgm_manager.h"
#include "game/flow/pause_manager.h"
#include "game/level/check_point_data.h"
#include "game/level/game_play_manager.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

namespace orv {

namespace {
constexpr float kSubmitHoldSeconds = 0.5f;

struct WorldAchievements {
  std::string_view worldID;
  const char* cleared;
  const char* perfect;  // null: none
};
// Checked in this order; the first match wins.
constexpr WorldAchievements kWorlds[] = {
    {"prison", GPGSIds::achievement_jailbreak, nullptr},
    {"forest", GPGSIds::achievement_forest, GPGSIds::achievement_perfect_forest},
    {"graveyard", GPGSIds::achievement_graveyard, GPGSIds::achievement_perfect_graveyard},
    {"raincity", GPGSIds::achievement_city_of_rain, GPGSIds::achievement_perfect_city_of_rain},
    {"library", GPGSIds::achievement_library, GPGSIds::achievement_perfect_library},
    {"factory", GPGSIds::achievement_factory, GPGSIds::achievement_perfect_factory},
};
// A perfect run is 10 essences as such, whatever the level's own maximum.
constexpr int kPerfectEssences = 10;
}  // namespace

void GameClearManager::Start() {
  // The overlay comes up a moment after the goal, while the player may still be pressing jump: for
  // half a second that press does not take NEXT LEVEL or RESTART, so the results are seen.
  if (auto* ui = engine().GetSystem<UISystem>()) ui->HoldSubmits(kSubmitHoldSeconds);
  if (FindObjectOfType<PauseManager>()) engine().sceneManager().UnloadSceneAsync("Pause");
  for (const char* name : {"PauseButton", "ProgressText", "LightEssenceDetail"})
    if (GameObject* o = Find(name)) o->SetActive(false);

  GameObject* level = Find("GamePlayManager");
  gamePlayManager.Reset(level ? level->GetComponent<GamePlayManager>() : nullptr);
  if (!gamePlayManager) {
    log().Error("GameClearManager: no object \"GamePlayManager\" with a GamePlayManager, so nothing is recorded");
    if (nextLevelButton) nextLevelButton->SetActive(false);
    return;
  }
  gamePlayManager->isPaused = true;

  LevelList* catalogue = LevelList::Instance.get();
  if (!catalogue) log().Warning("GameClearManager: no level catalogue, so no next level is offered");
  levelId = catalogue ? catalogue->FetchCurrentLevelById(gamePlayManager->worldID) : 0;

  UnlockAchievement(gamePlayManager->worldID);

  GameObject* recordObject = Find("PlayerData");
  playerData.Reset(recordObject ? recordObject->GetComponent<PlayerData>() : nullptr);
  RecordRun(*gamePlayManager, playerData.get(), log(), "GameClearManager");

  SetTexts();
  // After the record, so this run's essences count towards opening the next level.
  if (nextLevelButton) nextLevelButton->SetActive(catalogue && catalogue->CheckLimitLevel(levelId) && IsNextLevelBuilt());
}

bool GameClearManager::IsNextLevelBuilt() {
  // The catalogue names every world, also those whose level is still to come: a button that could
  // only fail to load is not offered.
  const std::string& next = LevelList::Instance->levels[static_cast<size_t>(levelId) + 1].levelSceneName;
  if (auto built = engine().sceneManager().Validate(next); !built.ok()) {
    log().Info("GameClearManager: the next level \"" + next + "\" is not built yet, so it is not offered");
    return false;
  }
  return true;
}

void GameClearManager::Update() {
  if (input().GetDown(Control::Back)) BackToMenu();
}

void GameClearManager::UnlockAchievement(const std::string& worldID) {
  if (worldID.empty()) return;
  for (const auto& world : kWorlds) {
    if (world.worldID != worldID) continue;
    GooglePlayGameScript::UnlockAchievement(world.cleared);
    if (world.perfect && gamePlayManager && gamePlayManager->lightEssence == kPerfectEssences)
      GooglePlayGameScript::UnlockAchievement(world.perfect);
    return;
  }
}

void GameClearManager::SetTexts() {
  if (!gamePlayManager) return;
  if (lightText)
    lightText->text = std::to_string(gamePlayManager->lightEssence) + "/" + std::to_string(gamePlayManager->maxLightEssence);
  if (progressText) progressText->text = std::to_string(gamePlayManager->progress) + "%";
}

void GameClearManager::LeaveLevel() {
  mutableTime().timeScale = 1;
  if (GameObject* o = Find("CheckPointData")) engine().Destroy(o);
  if (auto* music = FindObjectOfType<BGMManager>()) engine().Destroy(&music->gameObject());
  if (auto* sounds = FindObjectOfType<AudioManager>()) sounds->ResetSound();
}

void GameClearManager::NextLevel() {
  LevelList* catalogue = LevelList::Instance.get();
  if (!catalogue) {
    log().Error("GameClearManager.NextLevel: no level catalogue, so there is no next level to load");
    return;
  }
  LeaveLevel();
  catalogue->LoadNextLevel(levelId);
}

void GameClearManager::BackToMenu() {
  // Until the main menu is built there is nowhere to go: say so and leave the overlay as it is.
  if (auto menu = engine().sceneManager().Validate("MainMenu"); !menu.ok()) {
    log().Error("GameClearManager.BackToMenu: the main menu (scene \"MainMenu\") cannot be loaded, so the overlay stays: " +
                menu.error());
    return;
  }
  LeaveLevel();
  engine().sceneManager().LoadScene("MainMenu");
}

void GameClearManager::Restart() {
  if (GameObject* o = Find("CheckPointData"))
    if (auto* record = o->GetComponent<CheckPointData>()) record->SetDefaultCheckPoint();
  // The level sets its own time scale when it starts again.
  if (Scene* level = engine().sceneManager().GetActiveScene()) engine().sceneManager().LoadScene(level->name());
}

}  // namespace orv
