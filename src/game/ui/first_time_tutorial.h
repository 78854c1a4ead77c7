// Opens the quick guide by itself on the very first run of the app (the "FirstTime" preference), on
// the main menu's manager object.
#pragma once

#include "game/ui/quick_guide_button.h"
#include "platform/scene/component.h"

namespace orv {

class FirstTimeTutorial : public Component {
 public:
  Ref<QuickGuideButton> quickGuide;

  void Start() override;
};

}  // namespace orv
