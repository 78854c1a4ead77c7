/*
 * Pairs each template with the child of the same position and skips pairs that are incomplete.
 */
#include "game/enemies/water_bullet_set.h"

#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace orv {

void WaterBulletSet::SetObject() {
  const auto& anchors = transform().children();
  struct Slot {
    const Asset<Prefab>& bullet;
    Ref<GameObject>& placed;
  };
  // The slots hold references, so Reset below writes to the tempObject members although the array
  // is const.
  const Slot slots[kAnchors] = {{objectA, tempObjectA}, {objectB, tempObjectB}, {objectC, tempObjectC}};
  for (int i = 0; i < kAnchors; ++i) {
    if (!slots[i].bullet) continue;
    // With two children and three templates, 0 and 1 are placed and 2 is logged and skipped.
    if (i >= static_cast<int>(anchors.size())) {
      log().Warning("WaterBulletSet \"" + gameObject().name() + "\": no anchor " + std::to_string(i));
      continue;
    }
    Transform& anchor = *anchors[i];
    GameObject* bullet = engine().Instantiate(slots[i].bullet, anchor.position(), anchor.rotation());
    if (!bullet) continue;
    slots[i].placed.Reset(bullet);
    bullet->transform().SetParent(&anchor, true);
  }
}

}  // namespace orv
