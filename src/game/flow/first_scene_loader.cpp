/*
 * Loads the named scene on Start, and does nothing when the name is empty.
 */
#include "game/flow/first_scene_loader.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"

namespace orv {

void FirstSceneLoader::Start() {
  if (!sceneName.empty()) engine().sceneManager().LoadScene(sceneName);
}

}  // namespace orv
