/*
 * Finds the hero's hook from a physics body or a scene search, passes hits to it, and turns a
 * killer's object name into words for the player. The lookups share HeroHookOf, so the rule for
 * what counts as the hero sits in one place.
 */
#include "game/level/hero_hook.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "platform/physics/collider_2d.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace orv {

HeroHook* HeroHookOf(GameObject& body) {
  // The tag is tested on the body itself, but the hook may sit on a parent; an untagged child of
  // the hero gives null.
  return body.CompareTag("Hero") ? body.GetComponentInParent<HeroHook>() : nullptr;
}

HeroHook* HeroHookOf(const Ref<GameObject>& body) { return body ? HeroHookOf(*body) : nullptr; }

GameObject* TaggedHeroBody(Engine& engine) {
  GameObject* o = engine.FindWithTag("Hero");
  return o && HeroHookOf(*o) ? o : nullptr;
}

void HitHero(Collider2D& other, const char* deadMethod, GameObject* source) {
  if (HeroHook* hero = HeroHookOf(other.gameObject())) hero->TakeHitFrom(deadMethod, source);
}

std::string KillerNameOf(const GameObject& killer) {
  std::string name = killer.name();
  // Cuts from "(Clone)" to the end, then trailing spaces: "Spikes (Clone)" becomes "Spikes " and
  // then "Spikes", which the exact pass below turns into "thorns".
  if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"Spikes", "thorns"},           {"PitHole", "pit"},
      {"Robomb", "robomb"},           {"MagicFire", "spell fire"},
      {"MovingGear", "gear"},         {"GrimSlashWave", "Grim's slash wave"},
      {"TombStone", "Grim's tombstone"}, {"GrimCorpe", "Grim"},
      {"Witch", "the witch"},         {"ShyMandrake", "the shy mandrake"},
      {"MandrakeSeed", "the mandrake's seed"},
  };
  for (const auto& [object, shown] : kNames)
    if (name == object) return std::string(shown);
  // Before the prefixes: "WitchWaterBullet" is a bullet, not the witch.
  if (name.find("Bullet") != std::string::npos) return "the witch's water bullet";
  // Catches names with a suffix: "Spikes (3)" gives "thorns". No table name is a prefix of
  // another, so the table's order does not affect the result.
  for (const auto& [object, shown] : kNames)
    if (name.starts_with(object)) return std::string(shown);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace orv
