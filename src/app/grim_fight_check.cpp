// What validate asks of a level that holds Grim's fight: every GrimPattern and GrimCorpe names its
// Grim, a "grimBG" area names the background's controller, the level has a "GamePlayCamera", and each
// Grim has a slash point and a slash-wave template whose root carries a Rigidbody2D.
#include "app/boss_kinds.h"
#include "game/enemies/grim.h"
#include "game/enemies/grim_corpe.h"
#include "game/enemies/grim_pattern.h"
#include "platform/scene/engine.h"
#include "platform/scene/prefab.h"

namespace orv {

namespace {

bool CarriesBody(const Prefab& prefab) {
  if (!prefab.doc || !prefab.doc->contains("components")) return false;
  for (const auto& c : prefab.doc->at("components"))
    if (c.is_object() && c.value("type", "") == "Rigidbody2D") return true;
  return false;
}

}  // namespace

void CheckGrimFight(const BossCheckContext& context, std::vector<std::string>& errors) {
  const std::string& where = context.where;
  bool hasCamera = false;
  for (GameObject* o : context.objects) {
    hasCamera = hasCamera || o->name() == "GamePlayCamera";
    const std::string object = "object \"" + o->name() + "\": ";
    for (const auto& c : o->components()) {
      if (auto* pattern = dynamic_cast<GrimPattern*>(c.get())) {
        if (!pattern->grim) errors.push_back(where + object + "GrimPattern \"" + pattern->pattern + "\" has no grim");
        if (pattern->pattern == "grimBG" && !pattern->grimBackgroundAnim)
          errors.push_back(where + object + "GrimPattern \"grimBG\" has no grimBackgroundAnim");
      } else if (auto* corpse = dynamic_cast<GrimCorpe*>(c.get())) {
        if (!corpse->grim) errors.push_back(where + object + "GrimCorpe has no grim");
      } else if (auto* grim = dynamic_cast<Grim*>(c.get())) {
        if (!grim->slashPoint) errors.push_back(where + object + "Grim has no slashPoint");
        if (!grim->slashWave)
          errors.push_back(where + object + "Grim has no slashWave");
        else if (!CarriesBody(*grim->slashWave))
          errors.push_back(where + object + "Grim's slashWave \"" + grim->slashWave->path +
                           "\" carries no Rigidbody2D");
      }
    }
  }
  if (!hasCamera) errors.push_back(where + "Grim's fight needs the object \"GamePlayCamera\"");
}

}  // namespace orv
