// An endless row of platforms: the generator steps ahead and places a platform whenever it is left of
// its generation point (each platform removes itself through PlatformDestroyer).
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/prefab.h"

namespace orv {

class PlatformGenerator : public Component {
 public:
  Asset<Prefab> platform;
  Ref<GameObject> generationPoint;
  float platformWidth = 0;

  void Start() override;
  void Update() override;
};

// The x size of the first BoxCollider2D of a template's root (times the root's x scale); 0 when none.
float TemplateBoxWidth(const Prefab& prefab);

}  // namespace orv
