/*
 * Hands its message to the tutorial label the engine finds when an object tagged "Hero" enters;
 * other colliders are ignored.
 */
#include "game/ui/tutorial_trigger.h"

#include "game/ui/tutorial_text.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/engine.h"

namespace orv {

void TutorialTrigger::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Hero")) return;
  if (auto* label = engine().FindObjectOfType<TutorialText>()) label->SetText(tutorialText);
}

}  // namespace orv
