/*
 * Overrides whatever active state the scene gave the set: off at start, on when the hero enters.
 * Later entries just set it active again.
 */
#include "game/enemies/object_activator.h"

#include "platform/physics/collider_2d.h"
#include "platform/scene/game_object.h"

namespace orv {

void ObjectActivator::Start() {
  if (GameObject* set = objectSet.get()) set->SetActive(false);
}

void ObjectActivator::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Hero")) return;
  if (GameObject* set = objectSet.get()) set->SetActive(true);
}

}  // namespace orv
