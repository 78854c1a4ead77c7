// The game-over overlay's controller, in the scene "GameOver" that the level loads over itself when the
// hero dies. It records the run once, shows its essences and progress, and offers continue from the
// last checkpoint for one heart, restart from the start, or the main menu. Owned by its object.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class CheckPointData;
class GamePlayManager;
class Image;
class PlayerData;
class Text;
class TypeRegistry;

class GameOverManager : public Component {
 public:
  // The overlay started last; never cleared (empty once its scene is gone).
  static inline Ref<GameOverManager> Instance;

  Ref<GamePlayManager> gamePlayManager;  // found when the overlay starts
  Ref<PlayerData> playerData;            // found when the overlay starts
  Ref<CheckPointData> checkPointData;    // found when the overlay starts
  Ref<GameObject> buttonSetNoCheckPoint;
  Ref<GameObject> buttonSetCheckPoint;
  Ref<Text> lightEssencesText;
  Ref<Text> heartText;
  Ref<Image> checkPointButton;
  Ref<GameObject> outOfHeart;
  Ref<GameObject> online;
  Ref<GameObject> offline;

  void Start() override;
  void Update() override;

  void SetTexts();
  void SetButtonSet();
  void CheckCheckPointButton();
  void UpdateHeartText();
  void CheckPoint();
  void Restart();
  void BackToMenu();
  void ShowOutofHeart();

 private:
  void RecordRun();
  // One way out per overlay: once CONTINUE, RESTART or the menu has asked for its scene, the others do
  // nothing (A and B pressed together spent the heart of CONTINUE and then went to the menu).
  bool isLeaving_ = false;
};

void RegisterGameOver(TypeRegistry& registry);

}  // namespace orv
