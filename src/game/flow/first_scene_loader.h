// Moves on from the start scene to the first scene the player sees (for now, the first level) once the
// start scene's records have woken. The main menu's start-scene manager takes this job over.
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
