// The reward pop-up: the panel that confirms a reward from a rewarded video ("Prefabs/UI/Ads...PopUp").
// It stays until its close button calls ClosePopUp, or until its scene goes. Owned by its scene.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class GetItemPopup : public Component {
 public:
  // Removes the pop-up's root with everything under it; the screen beneath is untouched.
  void ClosePopUp();
};

}  // namespace orv
