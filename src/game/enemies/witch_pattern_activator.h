// WitchPatternActivator: a trigger area along the witch's fight. Each time the hero runs into it, it
// gives the witch one step of her script by its word: "active" (she appears), "show", or "bulletA" to
// "bulletF" (the six bullet sets). A missing or destroyed witch makes it do nothing.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/enemies/witch.h"
#include "platform/scene/component.h"

namespace orv {

class WitchPatternActivator : public Component {
 public:
  Ref<Witch> witch;
  std::string patternName;

  // The words, in the order they are tested: "active", "show", then the bullet patterns 0 to 5.
  static constexpr std::array<std::string_view, 8> kPatternWords = {"active",  "show",    "bulletA", "bulletB",
                                                                    "bulletC", "bulletD", "bulletE", "bulletF"};
  static constexpr int kFirstBulletWord = 2;

  void OnTriggerEnter2D(Collider2D& other) override;
  // The word's effect on `witch`, by the words in order; any other word does nothing.
  static void ApplyPattern(Witch& witch, const std::string& word);
  // The word's place in kPatternWords, or -1 for a word she does not know.
  static int WordIndex(std::string_view word);
};

}  // namespace orv
