// What validate asks of a level that holds the shy mandrake: on each mandrake its stop point, its
// seed spawn point, its three seed templates (each one that builds) and a 2D body on its object,
// tagged "Boss"; attack areas with a word the mandrake knows; and a ShyMandrake on every body tagged
// "Boss" that the attack areas can meet (one that has a collider).
#include <set>

#include "app/boss_kinds.h"
#include "game/enemies/shy_mandrake.h"
#include "game/enemies/shy_mandrake_attack_trigger.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_loader.h"

namespace orv {

namespace {
bool HasCollider(const GameObject& o) {
  for (const auto& c : o.components())
    if (dynamic_cast<const Collider2D*>(c.get())) return true;
  return false;
}
}  // namespace

void CheckShyMandrakeFight(const BossCheckContext& context, std::vector<std::string>& errors) {
  const std::string& where = context.where;
  std::set<std::string> checkedSeeds;
  bool hasAreas = false;
  for (GameObject* o : context.objects) {
    if (auto* area = o->GetComponent<ShyMandrakeAttackTrigger>()) {
      hasAreas = true;
      static const std::set<std::string> kWords = {"a", "b", "c", "hide"};
      if (!kWords.count(area->triggerType))
        errors.push_back(where + "the mandrake's attack area \"" + o->name() + "\" has the word \"" + area->triggerType +
                         "\", which is none of \"a\", \"b\", \"c\", \"hide\"");
    }
    auto* mandrake = o->GetComponent<ShyMandrake>();
    if (!mandrake) continue;
    const std::string at = where + "the mandrake \"" + o->name() + "\": ";
    if (!mandrake->bossStopPoint) errors.push_back(at + "no bossStopPoint");
    if (!mandrake->seedSpawnPoint) errors.push_back(at + "no seedSpawnPoint");
    if (!o->GetComponent<Rigidbody2D>()) errors.push_back(at + "no Rigidbody2D, so nothing carries it when it runs");
    if (!o->CompareTag("Boss")) errors.push_back(at + "is not tagged \"Boss\", so the hero's attacks and its areas pass it");
    const std::pair<const char*, const Asset<Prefab>*> seeds[] = {
        {"mandrakeSeedA", &mandrake->mandrakeSeedA}, {"mandrakeSeedB", &mandrake->mandrakeSeedB},
        {"mandrakeSeedC", &mandrake->mandrakeSeedC}};
    for (const auto& [field, seed] : seeds) {
      if (!*seed) {
        errors.push_back(at + "no " + field);
        continue;
      }
      if (!checkedSeeds.insert((*seed)->path).second) continue;
      SceneLoader loader(context.engine);
      if (auto root = loader.BuildTemplate(**seed); !root.ok()) errors.push_back(where + root.error());
    }
  }
  if (!hasAreas) return;
  for (GameObject* o : context.objects)
    if (o->CompareTag("Boss") && HasCollider(*o) && !o->GetComponent<ShyMandrake>())
      errors.push_back(where + "the body \"" + o->name() + "\" is tagged \"Boss\" and can pass the mandrake's attack areas, "
                       "but holds no ShyMandrake");
}

}  // namespace orv
