// WaterBulletSet: one of the witch's bullet patterns, a template whose first three children are the
// anchors A, B and C. When the set starts it places a bullet from each template that is set at its
// anchor, as the anchor's child, so the bullets ride with the set (and the set with the camera).
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/prefab.h"

namespace orv {

class WaterBulletSet : public Component {
 public:
  static constexpr int kAnchors = 3;

  // Scene-set templates, each may be empty.
  Asset<Prefab> objectA;
  Asset<Prefab> objectB;
  Asset<Prefab> objectC;
  // The bullets placed from them (empty where the template was).
  Ref<GameObject> tempObjectA;
  Ref<GameObject> tempObjectB;
  Ref<GameObject> tempObjectC;

  void Start() override { SetObject(); }
  void SetObject();
};

}  // namespace orv
