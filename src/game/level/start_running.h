// The level's start control: holds the hero and hides the heads-up display until the player starts
// the run; then the hero runs and the display comes back.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class StartRunning : public Component {
 public:
  Ref<GameObject> pauseButton, mapTitle, progressText, lightEssenceDetail;
  Ref<GameObject> hero;  // the body tagged "Hero", when it carries the hero

  void Start() override;
  void StartGame();
};

}  // namespace orv
