// Moves on from a start scene to `sceneName` once the start scene's records have woken, for a build
// that starts without the menus (validate counts such a scene as a start scene); the game's own start
// scene moves on to the main menu through StartSceneManager instead.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace orv {

class FirstSceneLoader : public Component {
 public:
  std::string sceneName;
  void Start() override;
};

}  // namespace orv
