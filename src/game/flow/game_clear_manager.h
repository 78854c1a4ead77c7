// The level-clear overlay's controller, in the scene "GameClear" that the goal loads over a level. When
// it starts it ends the run for good: reports the world's achievements, records the run and the
// leaderboard score, shows the run's progress and essences and offers the next level (when open),
// a restart or the way back to the main menu. Owned by its object in "GameClear".
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace orv {

class GamePlayManager;
class PlayerData;
class Text;

class GameClearManager : public Component {
 public:
  Ref<GamePlayManager> gamePlayManager;  // found when the overlay starts
  Ref<PlayerData> playerData;            // found when the overlay starts
  Ref<Text> progressText;
  Ref<Text> lightText;
  Ref<GameObject> nextLevelButton;  // may be left empty
  int levelId = 0;                  // the cleared level's index in the catalogue

  void Start() override;
  void Update() override;

  // Reports the cleared world's achievement, and its perfect-run one after exactly 10 essences
  // ("prison" has none). An empty or unknown world reports nothing.
  void UnlockAchievement(const std::string& worldID);
  void SetTexts();
  void NextLevel();
  void Restart();
  void BackToMenu();

 private:
  // What leaving the level by either way does first: normal speed, the level's checkpoint record and
  // music gone, the sound effects back to their own clips.
  void LeaveLevel();
  // Whether the catalogue entry after this level has a scene that loads. Called only once
  // CheckLimitLevel found that entry.
  bool IsNextLevelBuilt();
};

}  // namespace orv
