/*
 * Destroys its own object on trigger contact with anything tagged "Enemy"; other tags are ignored.
 */
#include "game/level/bubble.h"

#include "platform/physics/collider_2d.h"
#include "platform/scene/engine.h"

namespace orv {

void Bubble::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().CompareTag("Enemy")) engine().Destroy(&gameObject());
}

}  // namespace orv
