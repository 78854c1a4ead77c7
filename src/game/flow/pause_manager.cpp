#include "game/flow/pause_manager.h"

#include "game/flow/record_run.h"

#include <cstdio>

#include "game/data/player_data.h"
#include "game/flow/bgm_manager.h"
#include "game/level/check_point_data.h"
#include "game/level/game_play_manager.h"
#include "platform/core/sequence_scheduler.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/graphic.h"

namespace orv {

namespace {
constexpr float kCountdownSeconds = 3;

// The overlays that end a run are looked up by their registered names, so this works before and
// after their types exist.
bool RunEndOverlayUp(Engine& engine) {
  for (const char* name : {"GameClearManager", "GameOverManager"})
    if (const TypeInfo* type = engine.registry().Find(name); type && engine.FindObjectOfType(*type)) return true;
  return false;
}
}  // namespace

void PauseManager::Start() {
  if (RunEndOverlayUp(engine())) engine().sceneManager().UnloadSceneAsync("Pause");
  mutableTime().timeScale = 0;
  GameObject* owner = Find("GamePlayManager");
  gamePlayManager.Reset(owner ? owner->GetComponent<GamePlayManager>() : nullptr);
  if (!gamePlayManager) log().Error("PauseManager: no object \"GamePlayManager\" with a GamePlayManager");
}

void PauseManager::Update() {
  // Also with the settings over the overlay: the same press closes them and starts the countdown, as
  // the back key leaves a paused phone game; the settings' close button returns to the buttons instead.
  if (input().GetDown(Control::Back)) Resume();
  if (holdsTime_ && time().timeScale != 0) mutableTime().timeScale = 0;
}

void PauseManager::OnApplicationPause(bool paused) {
  if (!paused || countdowns_ == 0) return;
  StopAllCoroutines();
  countdowns_ = 0;
  if (countdownText) countdownText->gameObject().SetActive(false);
  if (buttonsPanel) buttonsPanel->SetActive(true);
}

void PauseManager::Resume() { StartCoroutine(ResumeCountdown()); }

Sequence PauseManager::ResumeCountdown() {
  ++countdowns_;
  if (buttonsPanel) buttonsPanel->SetActive(false);
  if (countdownText) countdownText->gameObject().SetActive(true);
  const Time& clock = time();
  const double end = clock.realtimeSinceStartup + kCountdownSeconds;
  while (clock.realtimeSinceStartup < end) {
    if (countdownText) {
      char text[16];
      std::snprintf(text, sizeof text, "%.1f", end - clock.realtimeSinceStartup);
      countdownText->text = text;
    }
    co_await NextFrame{};
  }
  countdowns_ = 0;
  holdsTime_ = false;
  if (gamePlayManager) {
    mutableTime().timeScale = gamePlayManager->timeScale;
    gamePlayManager->isPaused = false;
  }
  engine().sceneManager().UnloadSceneAsync("Pause");
}

void PauseManager::RecordRun() {
  if (gamePlayManager) orv::RecordRun(*gamePlayManager, PlayerData::Instance.get(), log(), "PauseManager");
}

void PauseManager::Restart() {
  if (GameObject* o = Find("CheckPointData"))
    if (auto* record = o->GetComponent<CheckPointData>()) record->SetDefaultCheckPoint();
  if (gamePlayManager) gamePlayManager->isPaused = false;
  holdsTime_ = false;
  mutableTime().timeScale = 1;
  RecordRun();
  // The music player is left alone, so the level's track plays on.
  if (Scene* level = engine().sceneManager().GetActiveScene()) engine().sceneManager().LoadScene(level->name());
}

void PauseManager::BackToMenu() {
  // Until the main menu is built there is nowhere to go: say so and leave the level as it is,
  // rather than tearing down its records for a load that cannot happen.
  if (auto menu = engine().sceneManager().Validate("MainMenu"); !menu.ok()) {
    log().Error("PauseManager.BackToMenu: the main menu (scene \"MainMenu\") cannot be loaded, so the level stays paused: " +
                menu.error());
    return;
  }
  holdsTime_ = false;
  mutableTime().timeScale = 1;
  if (GameObject* o = Find("CheckPointData")) engine().Destroy(o);
  if (auto* music = FindObjectOfType<BGMManager>()) engine().Destroy(&music->gameObject());
  RecordRun();
  engine().sceneManager().LoadScene("MainMenu");
}

void PauseManager::Settings() { engine().sceneManager().LoadSceneAsync("Settings", LoadSceneMode::Additive); }

void PauseManager::PauseGame() { mutableTime().timeScale = 0; }

}  // namespace orv
