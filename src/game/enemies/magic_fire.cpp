/*
 * Moves the fire round its centre by an angle scaled to the frame time.
 */
#include "game/enemies/magic_fire.h"

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace orv {

void MagicFire::Orbit() {
  GameObject* center = centerCircle.get();
  if (!center) return;
  // At -90 degrees per second a frame of 0.02 seconds turns it by -1.8 degrees, a full circle in 4
  // seconds.
  transform().RotateAround(center->transform().position(), {0, 0, 1}, orbitDegreesPerSec * time().deltaTime);
  transform().SetRotation(0);
}

}  // namespace orv
