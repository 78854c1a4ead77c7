#include "game/level/start_running.h"

#include "game/hero/hero_controller.h"
#include "game/level/game_play_manager.h"
#include "platform/animation/animator.h"
#include "platform/scene/engine.h"

namespace orv {

namespace {
HeroController* TaggedHero(Engine& engine) {
  GameObject* o = engine.FindWithTag("Hero");
  return o ? o->GetComponent<HeroController>() : nullptr;
}
void SetActive(const Ref<GameObject>& o, bool active) {
  if (o) o->SetActive(active);
}
}  // namespace

void StartRunning::Start() {
  hero.Reset(TaggedHero(engine()));
  for (auto* o : {&pauseButton, &mapTitle, &progressText, &lightEssenceDetail}) SetActive(*o, false);
  if (auto* manager = FindObjectOfType<GamePlayManager>()) manager->isPaused = true;
}

void StartRunning::StartGame() {
  if (HeroController* h = hero.get()) {
    h->isBattle = true;
    if (auto* anim = h->GetComponent<Animator>()) anim->SetBool("isWalking", true);
  }
  for (auto* o : {&pauseButton, &mapTitle, &progressText, &lightEssenceDetail}) SetActive(*o, true);
  if (auto* manager = FindObjectOfType<GamePlayManager>()) manager->isPaused = false;
  gameObject().SetActive(false);
}

void GamePlayController::Start() { hero.Reset(TaggedHero(engine())); }

void GamePlayController::JumpButton() {
  if (hero) hero->isJump = true;
}

void GamePlayController::ActionButton() {
  if (hero) hero->isAction = true;
}

void ApplicationSet::Awake() { mutableTime().targetFrameRate = 60; }

}  // namespace orv
