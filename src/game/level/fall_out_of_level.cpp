/*
 * Checks the hero's height each frame and, on the first drop below the limit, ends the run, logs
 * it and opens the game-over overlay.
 */
#include "game/level/fall_out_of_level.h"

#include <cstdio>

#include "game/level/game_play_manager.h"
#include "game/level/hero_hook.h"
#include "platform/scene/engine.h"

namespace orv {

void FallOutOfLevel::Update() {
  GamePlayManager* manager = GamePlayManager::Instance.get();
  GameObject* hero = manager ? manager->hero.get() : nullptr;
  auto* controller = hero ? hero->GetComponent<HeroHook>() : nullptr;
  if (hasFallen_ || !controller || controller->IsHeroDead()) return;
  const Vec3 p = hero->transform().position();
  // A height equal to the limit, -12 by default, does not count as a fall.
  if (p.y >= fallLimit) return;
  hasFallen_ = true;
  controller->EndRun();
  char line[160];
  std::snprintf(line, sizeof line, "The hero fell out of the level at x %.1f (progress %d%%): the run is over", p.x,
                manager->progress);
  log().Info(line);
  manager->GameOver();
}

}  // namespace orv
