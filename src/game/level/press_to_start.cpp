/*
 * Turns a jump press into StartGame one update later, because the armed flag is tested before the
 * button is read.
 */
#include "game/level/press_to_start.h"

#include "game/level/start_running.h"
#include "platform/scene/engine.h"

namespace orv {

void PressToStart::Update() {
  if (isArmed_) {
    if (auto* start = GetComponent<StartRunning>()) start->StartGame();
    return;
  }
  if (input().GetButtonDown("Jump")) isArmed_ = true;
}

}  // namespace orv
