/*
 * Keeps the first copy to start alive across scene loads and destroys later ones; until a
 * checkpoint is reached, Start fills in the level's default positions.
 */
#include "game/level/check_point_data.h"

#include "platform/scene/engine.h"

namespace orv {

void CheckPointData::Start() {
  if (checkPointInstance && checkPointInstance.get() != this) {
    engine().Destroy(&gameObject());
  } else {
    engine().DontDestroyOnLoad(gameObject());
    checkPointInstance.Reset(this);
  }
  if (!isCheckPointed) SetDefaultCheckPoint();
}

void CheckPointData::SetDefaultCheckPoint() {
  isCheckPointed = false;
  lastCheckPointCameraPos = {0, 0, -10};
  if (GameObject* spawn = Find("HeroSpawnPoint")) lastCheckPointHeroPos = spawn->transform().position();
}

}  // namespace orv
