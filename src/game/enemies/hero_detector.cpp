/*
 * Both handlers look the animator up afresh. A hero who comes back within the delay sets the
 * trigger again, but nothing here cancels the removal already scheduled.
 */
#include "game/enemies/hero_detector.h"

#include "platform/animation/animator.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/engine.h"

namespace orv {

void HeroDetector::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Hero")) return;
  if (Animator* a = anim.get()) a->SetTrigger("Active");
}

void HeroDetector::OnTriggerExit2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Hero")) return;
  if (Animator* a = anim.get()) engine().Destroy(&a->gameObject(), kRemoveDelay);
}

}  // namespace orv
