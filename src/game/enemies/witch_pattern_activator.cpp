#include "game/enemies/witch_pattern_activator.h"

#include <array>
#include <string_view>

#include "platform/physics/collider_2d.h"
#include "platform/scene/game_object.h"

namespace orv {

namespace {
struct PatternWord {
  std::string_view word;
  void (*apply)(Witch&);
};

// Tested in this order; the first word that matches acts.
constexpr std::array<PatternWord, 8> kWords = {{
    {"active", [](Witch& w) { w.gameObject().SetActive(true); }},
    {"show", [](Witch& w) { w.Showing(); }},
    {"bulletA", [](Witch& w) { w.WaterBullet(0); }},
    {"bulletB", [](Witch& w) { w.WaterBullet(1); }},
    {"bulletC", [](Witch& w) { w.WaterBullet(2); }},
    {"bulletD", [](Witch& w) { w.WaterBullet(3); }},
    {"bulletE", [](Witch& w) { w.WaterBullet(4); }},
    {"bulletF", [](Witch& w) { w.WaterBullet(5); }},
}};
}  // namespace

void WitchPatternActivator::ApplyPattern(Witch& witch, const std::string& word) {
  for (const PatternWord& p : kWords)
    if (p.word == word) {
      p.apply(witch);
      return;
    }
}

void WitchPatternActivator::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Hero")) return;
  if (Witch* w = witch.get()) ApplyPattern(*w, patternName);
}

}  // namespace orv
