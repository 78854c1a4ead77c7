/*
 * Turns contacts of the trigger under the feet into the hero's isGrounded flag, which his Update
 * and Jump read. Contacts on other layers are ignored.
 */
#include "game/hero/ground_detector.h"

#include "game/hero/hero_controller.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"

namespace orv {

void GroundDetector::OnTriggerEnter2D(Collider2D& other) {
  HeroController* hero = heroController.get();
  if (!hero || other.gameObject().layer() != PhysicsLayer(engine(), kGroundLayer)) return;
  hero->isGrounded = true;
  if (hero->anim) hero->anim->SetBool("isJumping", false);
  // A refill, not an addition: landing with one jump unused still gives extraJumpValue, not one
  // more.
  hero->extraJump = hero->extraJumpValue;
}

void GroundDetector::OnTriggerExit2D(Collider2D& other) {
  HeroController* hero = heroController.get();
  if (hero && other.gameObject().layer() == PhysicsLayer(engine(), kGroundLayer)) hero->isGrounded = false;
}

}  // namespace orv
