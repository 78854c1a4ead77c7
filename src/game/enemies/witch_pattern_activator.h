// WitchPatternActivator: a trigger area along the witch's fight. Each time the hero runs into it, it
// gives the witch one step of her script by its word: "active" (she appears), "show", or "bulletA" to
// "bulletF" (the six bullet sets). A missing or destroyed witch makes it do nothing.
#pragma once

#include <string>

#include "game/enemies/witch.h"
#include "platform/scene/component.h"

namespace orv {

class WitchPatternActivator : public Component {
 public:
  Ref<Witch> witch;
  std::string patternName;

  void OnTriggerEnter2D(Collider2D& other) override;
  // The word's effect on `witch`, by the table of words in order; any other word does nothing.
  static void ApplyPattern(Witch& witch, const std::string& word);
};

}  // namespace orv
