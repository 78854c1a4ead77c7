/*
 * Schedules the seed's own removal as it starts, with the lifeTime it has at that moment.
 */
#include "game/enemies/mandrake_seed.h"

#include "platform/scene/engine.h"

namespace orv {

void MandrakeSeed::Start() { engine().Destroy(&gameObject(), lifeTime); }

}  // namespace orv
