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
  // The app going to the background stops a running countdown: the buttons come back, so the player
  // returning finds the level still paused instead of running since the countdown ran out unseen.
  void OnApplicationPause(bool paused) override;

  void Resume();
  void Restart();
  void BackToMenu();
  void Settings();
  void PauseGame();

 private:
  Sequence ResumeCountdown();
  // The level's best values go into the player record (when there is one) and the leaderboard.
  void RecordRun();

  // Game time stays stopped while the overlay is up, until the countdown gives it back or a button
  // leaves the level: whatever else gives time back meanwhile (a rewarded video closing over the
  // level that was paused while it showed) does not set the level running under the overlay.
  bool holdsTime_ = true;
  int countdowns_ = 0;  // resume countdowns running (the back key may start a second one)
};

}  // namespace orv
