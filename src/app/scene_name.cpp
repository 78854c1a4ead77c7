/*
 * Forwards to SceneManager, so both accept exactly the same names.
 */
#include "app/scene_name.h"

#include "platform/scene/scene_manager.h"

namespace orv {

std::string CheckSceneName(const std::string& name) { return SceneManager::CheckSceneName(name); }

}  // namespace orv
