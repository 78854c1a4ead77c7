/*
 * Passes each collider that enters to HitHero unfiltered, with the spike's own object.
 */
#include "game/level/spike.h"

#include "game/level/hero_hook.h"

namespace orv {

void Spike::OnTriggerEnter2D(Collider2D& other) { HitHero(other, "spike", &gameObject()); }

}  // namespace orv
