// Water: a trigger area over a stretch of water. The hero or an enemy entering or leaving it makes a
// splash at its surface; leaving also plays "water_surface" through the level's LocalAudioManager.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/prefab.h"

namespace orv {

class Water : public Component {
 public:
  static constexpr float kSplashLife = 2.0f;
  Ref<GameObject> waterSurface;  // its height is the surface's
  Asset<Prefab> waterParticle;

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  // At the body's x and the surface's y, with the water's own rotation.
  void Splash(const GameObject& body);
};

}  // namespace orv
