// ShieldButton: the in-level shield button. Spends one shield of the player record to raise the hero's
// shield, once per attempt; with no shields left it is grey with the add-more sign and opens the
// out-of-shields dialog. Owned by the level's heads-up display.
#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace orv {

class HeroController;
class Image;
class PlayerData;
class Text;

class ShieldButton : public Component {
 public:
  Ref<HeroController> hero;  // found when it starts
  std::vector<Ref<Image>> pics;
  Ref<Text> shieldCountText;
  bool isBarriered = false;  // a shield was raised with this button in this attempt
  Ref<PlayerData> playerData;  // found when it starts
  Ref<GameObject> addmore;

  void Start() override;
  void ClickShield();
  void CreateShield();
  // Shows the record's shield count and tints the button; also called after the count changes.
  void ChangeButtonImage();
};

}  // namespace orv
