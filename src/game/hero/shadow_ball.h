// ShadowBall: the light ball the hero shoots. It flies right at `speed` for `lifeTime` seconds and hits
// every enemy and boss body it passes; a hit does not stop it. Owned by its own object (a root).
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/prefab.h"

namespace orv {

class Rigidbody2D;

class ShadowBall : public Component {
 public:
  float speed = 24;
  float lifeTime = 1;
  Asset<Prefab> shootParticle;       // the muzzle flash template
  Ref<GameObject> tempShootParticle;  // its instance, made when the ball starts
  Ref<Rigidbody2D> body;

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace orv
