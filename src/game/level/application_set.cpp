/*
 * Sets the engine's target frame rate to 60 on Awake.
 */
#include "game/level/application_set.h"

#include "platform/scene/engine.h"

namespace orv {

void ApplicationSet::Awake() { mutableTime().targetFrameRate = 60; }

}  // namespace orv
