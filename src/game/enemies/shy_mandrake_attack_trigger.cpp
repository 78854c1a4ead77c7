/*
 * Reacts to the boss's tag, not the hero's, and needs a ShyMandrake on the very object whose
 * collider entered; otherwise the entry is ignored. Words are matched exactly, so "A" drops no
 * seed.
 */
#include "game/enemies/shy_mandrake_attack_trigger.h"

#include "game/enemies/shy_mandrake.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/game_object.h"

namespace orv {

void ShyMandrakeAttackTrigger::OnTriggerEnter2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (!o.CompareTag("Boss")) return;
  ShyMandrake* mandrake = o.GetComponent<ShyMandrake>();
  if (!mandrake) return;
  if (triggerType == "a") mandrake->AttackPatternA();
  else if (triggerType == "b") mandrake->AttackPatternB();
  else if (triggerType == "c") mandrake->AttackPatternC();
  else if (triggerType == "hide") mandrake->RunAndHide();
}

}  // namespace orv
