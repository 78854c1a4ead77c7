// One world's card on the world selection: the world's bests from the record, and locked until the
// essence total reaches the world's requirement. Owned by its object in the main menu scene.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace orv {

class Text;
class TypeRegistry;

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

}  // namespace orv
