// An invisible trigger area of a level: every entry of the hero shows its message again on the
// level's tutorial label (TutorialText).
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace orv {

class TutorialTrigger : public Component {
 public:
  std::string tutorialText;  // set in the level

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace orv
