/*
 * Sets the gear rolling and schedules its removal, which happens even when no body is set.
 */
#include "game/enemies/moving_gear.h"

#include "platform/physics/rigid_body_2d.h"
#include "platform/scene/engine.h"

namespace orv {

void MovingGear::Active() {
  if (Rigidbody2D* b = body.get()) b->SetVelocity({speed, b->velocity().y});
  engine().Destroy(&gameObject(), kLifeAfterActive);
}

}  // namespace orv
