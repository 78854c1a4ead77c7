// The world selection: a panel of the main menu that shows the player's essence total and one card per
// world (WorldSelectItem). Belongs to the main menu scene and is owned by its object.
#pragma once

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

void RegisterLevelSelection(TypeRegistry& registry);

}  // namespace orv
