/*
 * Looks the hero up once on Start and forwards button presses through its HeroHook; without a hook
 * a press does nothing.
 */
#include "game/level/game_play_controller.h"

#include "game/level/hero_hook.h"
#include "platform/scene/engine.h"

namespace orv {

void GamePlayController::Start() { hero.Reset(TaggedHeroBody(engine())); }

void GamePlayController::JumpButton() {
  if (HeroHook* h = HeroHookOf(hero)) h->PressJump();
}

void GamePlayController::ActionButton() {
  if (HeroHook* h = HeroHookOf(hero)) h->PressAction();
}

}  // namespace orv
