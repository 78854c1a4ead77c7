// The scene-loading controls that buttons bind to: a load at once, a load behind a loading screen, an
// overlay load and close, and the pause button. One per scene that needs it; its loading sequence lives
// as long as the component.
#pragma once

#include <memory>
#include <string>

#include "platform/core/sequence.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_manager.h"

namespace orv {

class LoadScene : public Component {
 public:
  Ref<GameObject> loadingObj;             // the loading screen; may be empty
  std::shared_ptr<AsyncOperation> async;  // the running load of a loading sequence

  // Single-mode load, taking effect at the end of this frame. No loading screen.
  void Load(const std::string& sceneName);
  // Destroys the persistent music player first (when there is one), so the next scene's plays.
  void LoadSceneWithoutBGM(const std::string& sceneName);
  // Single-mode load behind the loading screen.
  void LoadingScene(const std::string& sceneName);
  // Overlay load, no loading screen, not held.
  void LoadAdditive(const std::string& sceneName);
  // Overlay load behind the loading screen.
  void LoadingAdditive(const std::string& sceneName);
  void CloseAdditive(const std::string& sceneName);
  // Pauses the level through its manager ("GamePlayManager"), which opens the pause overlay.
  void PauseScene();

 private:
  Sequence Loading(std::string sceneName, LoadSceneMode mode);
};

}  // namespace orv
