/*
 * Checks for the hero's tag, then compares the area's word exactly, capitals included, and makes
 * at most one call.
 */
#include "game/enemies/grim_pattern.h"

#include "game/enemies/grim.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider_2d.h"

namespace orv {

void GrimPattern::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().tag() == "Hero") ApplyPattern();
}

void GrimPattern::ApplyPattern() {
  // May be null: "grimBG" works without a Grim, while the other words then do nothing.
  Grim* boss = grim.get();
  if (pattern == "drop") {
    if (boss) boss->Drop();
  } else if (pattern == "slashdown") {
    if (boss) boss->SlashDown();
  } else if (pattern == "slashup") {
    if (boss) boss->SlashUp();
  } else if (pattern == "grimBG") {
    if (Animator* a = grimBackgroundAnim.get()) a->SetTrigger("GrimJump");
  } else if (pattern == "end") {
    if (boss) boss->FinalSlash();
  }
}

}  // namespace orv
