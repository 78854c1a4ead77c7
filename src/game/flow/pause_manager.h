// The pause overlay's controller, in the scene "Pause" loaded over a level. It stops game time while
// the overlay is up and runs its buttons: resume after a 3-second countdown in real time, restart the
// level from its start, back to the main menu, settings. Owned by its object in "Pause".
#pragma once

#include "platform/core/sequence.h"
#include "platform/scene/component.h"

namespace orv {

class GamePlayManager;
class Text;

class PauseManager : public Component {
 public:
  Ref<GamePlayManager> gamePlayManager;  // found when the overlay starts
  Ref<GameObject> buttonsPanel;
  Ref<Text> countdownText;

  void Start() override;
  void Update() override;

  void Resume();
  void Restart();
  void BackToMenu();
  void Settings();
  void PauseGame();

 private:
  Sequence ResumeCountdown();
  // The level's best values go into the player record (when there is one) and the leaderboard.
  void RecordRun();
};

}  // namespace orv
