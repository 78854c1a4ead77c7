/*
 * Turns the area's word into its place in kPatternWords and that place into a call, so reordering
 * the table changes what the words do.
 */
#include "game/enemies/witch_pattern_activator.h"

#include "platform/physics/collider_2d.h"
#include "platform/scene/game_object.h"

namespace orv {

int WitchPatternActivator::WordIndex(std::string_view word) {
  for (size_t i = 0; i < kPatternWords.size(); ++i)
    if (kPatternWords[i] == word) return static_cast<int>(i);
  return -1;
}

void WitchPatternActivator::ApplyPattern(Witch& witch, const std::string& word) {
  // "bulletC" is at place 4, and 4 - 2 fires pattern 2. An unknown word gives -1, which passes
  // none of the tests.
  const int i = WordIndex(word);
  if (i == 0) witch.gameObject().SetActive(true);
  else if (i == 1) witch.Showing();
  else if (i >= kFirstBulletWord) witch.WaterBullet(i - kFirstBulletWord);
}

void WitchPatternActivator::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Hero")) return;
  if (Witch* w = witch.get()) ApplyPattern(*w, patternName);
}

}  // namespace orv
