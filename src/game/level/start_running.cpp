#include "game/level/start_running.h"

#include "game/level/game_play_manager.h"
#include "game/level/hero_hook.h"
#include "platform/scene/engine.h"

namespace orv {

namespace {
// The hero's body, when it carries the hero.
GameObject* TaggedHero(Engine& engine) {
  GameObject* o = engine.FindWithTag("Hero");
  return o && HeroHookOf(*o) ? o : nullptr;
}
HeroHook* HookOf(const Ref<GameObject>& hero) { return hero ? HeroHookOf(*hero) : nullptr; }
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
  if (HeroHook* h = HookOf(hero)) h->StartRun();
  for (auto* o : {&pauseButton, &mapTitle, &progressText, &lightEssenceDetail}) SetActive(*o, true);
  if (auto* manager = FindObjectOfType<GamePlayManager>()) manager->isPaused = false;
  gameObject().SetActive(false);
}

void GamePlayController::Start() { hero.Reset(TaggedHero(engine())); }

void GamePlayController::JumpButton() {
  if (HeroHook* h = HookOf(hero)) h->PressJump();
}

void GamePlayController::ActionButton() {
  if (HeroHook* h = HookOf(hero)) h->PressAction();
}

void ApplicationSet::Awake() { mutableTime().targetFrameRate = 60; }

}  // namespace orv
