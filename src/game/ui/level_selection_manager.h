// The world selection: a panel of the main menu that shows the player's essence total and one item
// per world with its bests, locked until the total reaches the world's requirement. Both components
// belong to the main menu scene and are owned by their objects.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace orv {

class MainMenuManager;
class Text;
class TypeRegistry;

class LevelSelectionManager : public Component {
 public:
  // The panel that started last; never cleared (empty once its scene is gone).
  static inline Ref<LevelSelectionManager> Instance;

  Ref<MainMenuManager> menuManager;  // found on "MainMenuManager" when the panel starts
  int allLights = 0;
  Ref<Text> lightText;

  void Start() override;
  void Update() override;

  // Reads the total from the record and refreshes every active item.
  void InitialSetting();
  void UpdateLightText();
  void CloseLevelSelection();
};

class WorldSelectItem : public Component {
 public:
  std::string worldID;
  int progress = 0;
  int lightEssence = 0;
  int maxLightEssence = 10;
  int lightRequire = 0;
  // The level scene the item's button starts. A world whose scene file does not exist yet stays
  // locked whatever the total, so its button can never load a missing scene.
  std::string sceneName;
  Ref<GameObject> lockPanel;
  Ref<Text> progressText;
  Ref<Text> lightEssenceText;

  void Start() override;

  void InitialSetting();
  void GetDataFormPlayerData();
  void UpdateText();
  void CheckUnlock();
  bool isUnlocked() const { return isUnlocked_; }

 private:
  bool isUnlocked_ = false;
  friend void RegisterLevelSelection(TypeRegistry& registry);
};

void RegisterLevelSelection(TypeRegistry& registry);

}  // namespace orv
