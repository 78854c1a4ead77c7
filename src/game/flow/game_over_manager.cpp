/*
 * Runs the game-over overlay: Start finds the level's objects, marks play as paused, records the
 * run, then fills the texts and picks a button set. The player leaves through CheckPoint, Restart
 * or BackToMenu, which share isLeaving_ so that only the first to ask for a scene takes effect.
 * Continuing costs a heart and keeps the checkpoint record, restarting resets that record, and
 * going to the menu destroys it. The references found at the start may be empty, so methods test
 * them before use.
 */
#include "game/flow/game_over_manager.h"

#include "game/flow/record_run.h"

#include <string>

#include "game/data/player_data.h"
#include "game/flow/audio_manager.h"
#include "game/flow/bgm_manager.h"
#include "game/flow/death_replay.h"
#include "game/flow/pause_manager.h"
#include "game/level/check_point_data.h"
#include "game/level/game_play_manager.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/type_registry.h"
#include "platform/services/device_service.h"
#include "platform/ui/graphic.h"

namespace orv {

namespace {

void SetActive(const Ref<GameObject>& o, bool active) {
  if (o) o->SetActive(active);
}
}  // namespace

void GameOverManager::Start() {
  Instance.Reset(this);
  if (FindObjectOfType<PauseManager>()) engine().sceneManager().UnloadSceneAsync("Pause");
  for (const char* hud : {"PauseButton", "ProgressText", "LightEssenceDetail"})
    if (GameObject* o = Find(hud)) o->SetActive(false);
  // The lookups have to come before the calls that read them: RecordRun uses the first two, and
  // SetButtonSet also needs the checkpoint record.
  gamePlayManager.Reset(FindComponentOn<GamePlayManager>("GamePlayManager"));
  if (gamePlayManager)
    gamePlayManager->isPaused = true;
  else
    log().Error("GameOverManager: no object \"GamePlayManager\" with a GamePlayManager");
  playerData.Reset(FindComponentOn<PlayerData>("PlayerData"));
  RecordRun();
  checkPointData.Reset(FindComponentOn<CheckPointData>("CheckPointData"));
  SetTexts();
  SetButtonSet();
}

void GameOverManager::RecordRun() {
  // The qualifier selects the free function; without it the name would resolve to this method,
  // which takes no arguments.
  if (gamePlayManager) orv::RecordRun(*gamePlayManager, playerData.get(), log(), "GameOverManager");
}

void GameOverManager::Update() {
  // While the out-of-hearts panel is open the back key is the panel's; while the shop lies over the
  // overlay it is the shop's, which closes itself (leaving for the menu on the same press would throw
  // away the player's way back to the checkpoint).
  // While the death's replay plays, the back key ends the replay (DeathReplay) and the overlay stays.
  if (auto* replay = GetComponent<DeathReplay>(); replay && replay->isPlaying) return;
  if (input().GetDown(Control::Back) && !Find("OutofHeartPanel") && !Find("ShopCanvas")) BackToMenu();
}

void GameOverManager::SetTexts() {
  if (!gamePlayManager) return;
  if (lightEssencesText)
    lightEssencesText->SetText(std::to_string(gamePlayManager->lightEssence) + "/" +
                               std::to_string(gamePlayManager->maxLightEssence));
  // Unlike the essence text, this one is looked up by its object's name on each call, so renaming
  // the object makes the progress disappear without an error.
  if (auto* progress = FindComponentOn<Text>("GameoverProgressText"))
    progress->SetText(std::to_string(gamePlayManager->progress) + "%");
}

void GameOverManager::SetButtonSet() {
  // A missing record counts as no checkpoint, so exactly one of the two sets is chosen.
  const bool isCheckPointed = checkPointData && checkPointData->isCheckPointed;
  SetActive(buttonSetCheckPoint, isCheckPointed);
  SetActive(buttonSetNoCheckPoint, !isCheckPointed);
  if (!isCheckPointed) return;
  CheckCheckPointButton();
  UpdateHeartText();
}

void GameOverManager::CheckCheckPointButton() {
  if (!checkPointButton) return;
  const bool hasHeart = playerData && playerData->heart > 0;
  // This only tints the button. CheckPoint tests the hearts itself, so a press on the grey button
  // opens the out-of-hearts panel.
  checkPointButton->color = hasHeart ? Color::White() : Color{0.5f, 0.5f, 0.5f, 1};
}

void GameOverManager::UpdateHeartText() {
  if (heartText && playerData) heartText->SetText(std::to_string(playerData->heart));
}

void GameOverManager::CheckPoint() {
  if (isLeaving_) return;
  // This path leaves isLeaving_ unset, so the player can try again once a heart is there, or take
  // another way out. Past it the count is at least 1, so spending one cannot go below 0.
  if (!playerData || playerData->heart < 1) {
    ShowOutofHeart();
    const bool isReachable = IsNetworkReachable(engine());
    SetActive(online, isReachable);
    SetActive(offline, !isReachable);
    return;
  }
  // In memory only: the heart reaches the file with the record's next save.
  playerData->heart = SaturatingAdd(playerData->heart, -1);
  isLeaving_ = true;
  // Reloads the active scene with the checkpoint record left as it is, which is what separates
  // this from Restart.
  if (Scene* level = engine().sceneManager().GetActiveScene()) engine().sceneManager().LoadScene(level->name());
}

void GameOverManager::Restart() {
  if (isLeaving_) return;
  isLeaving_ = true;
  // Reset before the load is requested, so the reloaded level does not find the checkpoint that
  // was reached.
  if (auto* record = FindComponentOn<CheckPointData>("CheckPointData")) record->SetDefaultCheckPoint();
  if (Scene* level = engine().sceneManager().GetActiveScene()) engine().sceneManager().LoadScene(level->name());
}

void GameOverManager::BackToMenu() {
  if (isLeaving_) return;
  // Until the main menu is built there is nowhere to go: say so and leave the overlay as it is.
  if (auto menu = engine().sceneManager().Validate("MainMenu"); !menu.ok()) {
    log().Error("GameOverManager.BackToMenu: the main menu (scene \"MainMenu\") cannot be loaded, so the game-over overlay stays: " +
                menu.error());
    return;
  }
  isLeaving_ = true;
  if (GameObject* o = Find("CheckPointData")) engine().Destroy(o);
  // The music object survives scene loads, so unless it is destroyed here its track would play on
  // and the next scene's player would remove itself as a copy.
  if (auto* music = FindObjectOfType<BGMManager>()) engine().Destroy(&music->gameObject());
  // The sound manager is kept, so its entries are set up again to drop clips swapped in by
  // ChangeAudioClip.
  if (auto* sounds = FindObjectOfType<AudioManager>()) sounds->ResetSound();
  engine().sceneManager().LoadScene("MainMenu");
}

void GameOverManager::ShowOutofHeart() { SetActive(outOfHeart, true); }

// The three references that Start finds are registered as State; those it expects to be given are
// registered as Field.
void RegisterGameOver(TypeRegistry& r) {
  r.Register<GameOverManager>("GameOverManager")
      .State("gamePlayManager", &GameOverManager::gamePlayManager)
      .State("playerData", &GameOverManager::playerData)
      .State("checkPointData", &GameOverManager::checkPointData)
      .Field("buttonSetNoCheckPoint", &GameOverManager::buttonSetNoCheckPoint)
      .Field("buttonSetCheckPoint", &GameOverManager::buttonSetCheckPoint)
      .Field("lightEssencesText", &GameOverManager::lightEssencesText)
      .Field("heartText", &GameOverManager::heartText)
      .Field("checkPointButton", &GameOverManager::checkPointButton)
      .Field("outOfHeart", &GameOverManager::outOfHeart)
      .Field("online", &GameOverManager::online)
      .Field("offline", &GameOverManager::offline)
      .Operation("SetTexts", &GameOverManager::SetTexts)
      .Operation("SetButtonSet", &GameOverManager::SetButtonSet)
      .Operation("CheckCheckPointButton", &GameOverManager::CheckCheckPointButton)
      .Operation("UpdateHeartText", &GameOverManager::UpdateHeartText)
      .Operation("CheckPoint", &GameOverManager::CheckPoint)
      .Operation("Restart", &GameOverManager::Restart)
      .Operation("BackToMenu", &GameOverManager::BackToMenu)
      .Operation("ShowOutofHeart", &GameOverManager::ShowOutofHeart);
}

}  // namespace orv
