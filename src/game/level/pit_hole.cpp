/*
 * Passes its own object along as the source of the hit.
 */
#include "game/level/pit_hole.h"

#include "game/level/hero_hook.h"

namespace orv {

void PitHole::OnTriggerEnter2D(Collider2D& other) { HitHero(other, "hole", &gameObject()); }

}  // namespace orv
