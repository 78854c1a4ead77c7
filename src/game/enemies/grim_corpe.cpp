/*
 * Passes the body's death on to Grim, after the base class's slow death has begun.
 */
#include "game/enemies/grim_corpe.h"

#include "game/enemies/grim.h"
#include "platform/core/log.h"

namespace orv {

void GrimCorpe::Dead() {
  log().Info("dead");
  SlowDead();
  if (Grim* boss = grim.get()) boss->Dead();
}

}  // namespace orv
