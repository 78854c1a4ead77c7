/*
 * Start puts the level in a waiting state by hiding four display objects and pausing the
 * GamePlayManager, and StartGame undoes both after telling the hero to run.
 */
#include "game/level/start_running.h"

#include "game/level/game_play_manager.h"
#include "game/level/hero_hook.h"
#include "platform/scene/engine.h"

namespace orv {

namespace {
void SetActive(const Ref<GameObject>& o, bool active) {
  // An empty reference is skipped, so a level may lack any of these objects.
  if (o) o->SetActive(active);
}
}  // namespace

void StartRunning::Start() {
  hero.Reset(TaggedHeroBody(engine()));
  for (auto* o : {&pauseButton, &mapTitle, &progressText, &lightEssenceDetail}) SetActive(*o, false);
  if (auto* manager = FindObjectOfType<GamePlayManager>()) manager->isPaused = true;
}

void StartRunning::StartGame() {
  if (HeroHook* h = HeroHookOf(hero)) h->StartRun();
  for (auto* o : {&pauseButton, &mapTitle, &progressText, &lightEssenceDetail}) SetActive(*o, true);
  if (auto* manager = FindObjectOfType<GamePlayManager>()) manager->isPaused = false;
  gameObject().SetActive(false);
}

}  // namespace orv
