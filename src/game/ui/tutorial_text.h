// Tutorial texts: a level's tutorial label (TutorialText) and the invisible trigger areas
// (TutorialTrigger) that make it show their message when the hero runs into them. Both are level data.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace orv {

class Animator;
class Collider2D;
class Text;

// On the level's tutorial label, next to its Text and its Animator.
class TutorialText : public Component {
 public:
  void Start() override;
  // Puts the message on the label and fires "Show"; the label's animation shows it and hides it again.
  void SetText(const std::string& _text);

 private:
  Ref<Text> tutorialText;
  Ref<Animator> anim;
};

// On an object with a trigger area; every entry of the hero shows the message again.
class TutorialTrigger : public Component {
 public:
  std::string tutorialText;  // set in the level

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace orv
