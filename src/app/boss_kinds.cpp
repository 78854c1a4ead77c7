/*
 * Holds the table of boss types and finds bodies of those types in a loaded level. Take looks the
 * table's names up in the registry, walks the objects of the engine's scenes and keeps a Ref to
 * each matching Enemy. The other methods read only those refs, so a boss created after Take is not
 * counted.
 */
#include "app/boss_kinds.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

namespace orv {

// Each boss's validate check, in its own file (app/<boss>_fight_check.cpp).
void CheckShyMandrakeFight(const BossCheckContext& context, std::vector<std::string>& errors);
void CheckGrimFight(const BossCheckContext& context, std::vector<std::string>& errors);
void CheckWitchFight(const BossCheckContext& context, std::vector<std::string>& errors);

const std::vector<BossKind>& BossKinds() {
  static const std::vector<BossKind> kinds = {
      {"ShyMandrake", CheckShyMandrakeFight},
      {"GrimCorpe", CheckGrimFight},
      {"Witch", CheckWitchFight},
  };
  return kinds;
}

BossWatch BossWatch::Take(Engine& engine, const std::vector<BossKind>& kinds) {
  BossWatch watch;
  const TypeRegistry& registry = engine.registry();
  std::vector<const TypeInfo*> types;
  for (const BossKind& kind : kinds)
    if (const TypeInfo* info = registry.Find(kind.type)) types.push_back(info);
  if (types.empty()) return watch;
  for (const auto& scene : engine.scenes())
    engine.ForEachObject(*scene, [&](GameObject& o) {
      // A component that fits two rows is added twice, which changes neither hasBoss nor defeated.
      for (const auto& c : o.components())
        for (const TypeInfo* type : types)
          if (type->isA(*c))
            if (auto* enemy = dynamic_cast<Enemy*>(c.get())) watch.bosses_.emplace_back(enemy);
    });
  return watch;
}

// True also when no boss was found, which is why Describe asks hasBoss first.
bool BossWatch::defeated() const {
  for (const Ref<Enemy>& boss : bosses_)
    if (boss && !boss->isDead) return false;
  return true;
}

std::string BossWatch::Describe() const {
  if (!hasBoss()) return "-";
  return defeated() ? "boss defeated" : "boss alive";
}

}  // namespace orv
