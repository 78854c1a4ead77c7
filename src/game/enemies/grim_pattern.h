// GrimPattern: a trigger area along the Silent Graveyard that starts Grim's next move (or his
// background's jump) each time the hero runs into it.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace orv {

class Animator;
class Grim;

class GrimPattern : public Component {
 public:
  // "drop", "slashdown", "slashup", "grimBG" (the background's "GrimJump") or "end"; any other word
  // does nothing.
  std::string pattern;
  Ref<Grim> grim;
  Ref<Animator> grimBackgroundAnim;  // needed only for "grimBG"

  void OnTriggerEnter2D(Collider2D& other) override;
  // Applies `pattern` as the hero's entry does.
  void ApplyPattern();
};

}  // namespace orv
