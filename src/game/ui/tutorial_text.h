// A level's tutorial label: the invisible trigger areas (TutorialTrigger) put their message on it when
// the hero runs into them. Level data.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace orv {

class Animator;
class Text;

// On the level's tutorial label, next to its Text and its Animator.
class TutorialText : public Component {
 public:
  void Start() override;
  // While the level is held under an overlay ("Pause", "GameOver", "GameClear") the hint hides, so it
  // never shows through one; a hint asked for meanwhile shows once the level runs again.
  void Update() override;
  // Puts the message on the label and fires "Show"; the label's animation shows it and hides it again.
  void SetText(const std::string& _text);

 private:
  Ref<Text> tutorialText;
  Ref<Animator> anim;
};

}  // namespace orv
