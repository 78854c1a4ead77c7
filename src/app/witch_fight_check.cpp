// What validate asks of a level that holds the witch: a bullet set for every pattern its activators
// use, each set a template with a WaterBulletSet and its three anchors, activators that name a witch
// and a word she knows, and her "Boss" tag. Her flash material, "Materials/FlashLight", is among the
// resources every level is checked for (scene_catalogue_check.cpp).
#include <map>
#include <set>

#include "app/boss_kinds.h"
#include "game/enemies/water_bullet_set.h"
#include "game/enemies/witch.h"
#include "game/enemies/witch_pattern_activator.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_loader.h"

namespace orv {

namespace {
// A bullet-set template builds, holds a WaterBulletSet and has an anchor for each of A, B and C.
void CheckBulletSet(Engine& engine, const Asset<Prefab>& set, const std::string& where, std::vector<std::string>& errors) {
  SceneLoader loader(engine);
  auto root = loader.BuildTemplate(*set);
  if (!root.ok()) {
    errors.push_back(where + root.error());
    return;
  }
  GameObject& o = *root.value();
  if (!o.GetComponent<WaterBulletSet>()) errors.push_back(where + "the bullet set \"" + set->path + "\" has no WaterBulletSet");
  if (o.transform().children().size() < WaterBulletSet::kAnchors)
    errors.push_back(where + "the bullet set \"" + set->path + "\" has " + std::to_string(o.transform().children().size()) +
                     " children; its anchors A, B and C need 3");
}
}  // namespace

void CheckWitchFight(const BossCheckContext& context, std::vector<std::string>& errors) {
  const std::string& where = context.where;

  // The patterns each witch is sent, by her activators.
  std::map<const Witch*, std::set<int>> used;
  for (GameObject* o : context.objects)
    for (const auto& c : o->components()) {
      auto* activator = dynamic_cast<WitchPatternActivator*>(c.get());
      if (!activator) continue;
      const std::string at = where + "the activator \"" + o->name() + "\" (\"" + activator->patternName + "\"): ";
      const int word = WitchPatternActivator::WordIndex(activator->patternName);
      if (word < 0) errors.push_back(at + "not a word the witch knows");
      if (!activator->witch) errors.push_back(at + "names no witch");
      else if (word >= WitchPatternActivator::kFirstBulletWord)
        used[activator->witch.get()].insert(word - WitchPatternActivator::kFirstBulletWord);
    }

  std::set<std::string> checkedSets;
  for (GameObject* o : context.objects) {
    Witch* witch = o->GetComponent<Witch>();
    if (!witch) continue;
    const std::string at = where + "the witch \"" + o->name() + "\": ";
    if (!o->CompareTag("Boss")) errors.push_back(at + "is not tagged \"Boss\", so the hero's attacks pass her");
    for (int pattern : used[witch]) {
      if (pattern >= static_cast<int>(witch->bulletSet.size()) || !witch->bulletSet[pattern]) {
        const std::string_view word = WitchPatternActivator::kPatternWords[WitchPatternActivator::kFirstBulletWord + pattern];
        errors.push_back(at + "no bullet set for \"" + std::string(word) + "\" (bulletSet " + std::to_string(pattern) + ")");
        continue;
      }
      if (checkedSets.insert(witch->bulletSet[pattern]->path).second)
        CheckBulletSet(context.engine, witch->bulletSet[pattern], where, errors);
    }
  }
}

}  // namespace orv
