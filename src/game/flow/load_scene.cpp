/*
 * Passes scene changes to the engine's scene manager, and pausing to the level's own manager. The
 * two loads behind a loading screen differ only in mode and share one sequence, Loading, which
 * shows the screen, holds the load and then lets it finish.
 */
#include "game/flow/load_scene.h"

#include "game/flow/bgm_manager.h"
#include "game/flow/loading_screen.h"
#include "game/level/game_play_manager.h"
#include "platform/scene/engine.h"

namespace orv {

void LoadScene::Load(const std::string& sceneName) { engine().sceneManager().LoadScene(sceneName); }

void LoadScene::LoadSceneWithoutBGM(const std::string& sceneName) {
  if (auto* music = FindObjectOfType<BGMManager>()) engine().Destroy(&music->gameObject());
  Load(sceneName);
}

void LoadScene::LoadingScene(const std::string& sceneName) { StartCoroutine(Loading(sceneName, LoadSceneMode::Single)); }

void LoadScene::LoadAdditive(const std::string& sceneName) {
  engine().sceneManager().LoadSceneAsync(sceneName, LoadSceneMode::Additive);
}

void LoadScene::LoadingAdditive(const std::string& sceneName) {
  StartCoroutine(Loading(sceneName, LoadSceneMode::Additive));
}

void LoadScene::CloseAdditive(const std::string& sceneName) { engine().sceneManager().UnloadSceneAsync(sceneName); }

void LoadScene::PauseScene() {
  GameObject* owner = Find("GamePlayManager");
  auto* manager = owner ? owner->GetComponent<GamePlayManager>() : nullptr;
  if (!manager) {
    log().Error("LoadScene.PauseScene: no object \"GamePlayManager\" with a GamePlayManager");
    return;
  }
  manager->Pause();
}

// The name is taken by value because the sequence runs on after the caller's string may be gone.
Sequence LoadScene::Loading(std::string sceneName, LoadSceneMode mode) {
  if (loadingObj) loadingObj->SetActive(true);
  async = engine().sceneManager().LoadSceneAsync(sceneName, mode);
  // Set before the screen gets the operation, since LoadingScreen::Update runs the bar to 1 for a
  // load that may activate.
  async->allowSceneActivation = false;
  if (loadingObj)
    if (auto* screen = loadingObj->GetComponent<LoadingScreen>()) screen->Begin(sceneName, async);
  // Hold the op locally: a second sequence may replace `async` while this one runs.
  std::shared_ptr<AsyncOperation> op = async;
  while (!op->isDone()) {
    if (op->progress() == AsyncOperation::kHeldProgress) {
      // This moves the bar's target to 1; the 0.2 second wait lets it gain up to 0.5 at the
      // default 2.5 per second.
      op->allowSceneActivation = true;
      co_await WaitForSeconds{0.2f};
      if (loadingObj) loadingObj->SetActive(false);
    }
    co_await NextFrame{};
  }
}

}  // namespace orv
