/*
 * Looks up the marker once in Start and compares x with it every frame; without a marker the
 * platform stays.
 */
#include "game/level/platform_destroyer.h"

#include "platform/scene/engine.h"

namespace orv {

void PlatformDestroyer::Start() { destructionPoint.Reset(Find("PlatformDestructionPoint")); }

void PlatformDestroyer::Update() {
  if (GameObject* point = destructionPoint.get(); point && transform().position().x < point->transform().position().x)
    engine().Destroy(&gameObject());
}

}  // namespace orv
