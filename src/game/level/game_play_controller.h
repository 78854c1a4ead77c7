// The on-screen jump and action buttons of a level: each press becomes a jump or an action at the
// hero's next frame, as the keys give.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class GamePlayController : public Component {
 public:
  Ref<GameObject> hero;  // the body tagged "Hero", when it carries the hero
  void Start() override;
  void JumpButton();
  void ActionButton();
};

}  // namespace orv
