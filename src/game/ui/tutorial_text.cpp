/*
 * Passes messages to the label's Text and drives its Animator, both looked up once at start.
 */
#include "game/ui/tutorial_text.h"

#include "game/level/game_play_manager.h"
#include "platform/animation/animator.h"
#include "platform/scene/engine.h"
#include "platform/ui/graphic.h"

namespace orv {

void TutorialText::Start() {
  tutorialText.Reset(GetComponent<Text>());
  anim.Reset(GetComponent<Animator>());
}

void TutorialText::Update() {
  GamePlayManager* level = GamePlayManager::Instance.get();
  // Set every frame, so hiding ends by itself when the pause does; without a level the hint counts
  // as not hidden.
  if (Animator* a = anim.get()) a->SetBool("isHidden", level && level->isPaused);
}

void TutorialText::SetText(const std::string& _text) {
  if (Text* label = tutorialText.get()) label->SetText(_text);
  if (Animator* a = anim.get()) a->SetTrigger("Show");
}

}  // namespace orv
