// ObjectActivator: keeps a group of level objects hidden until the hero's body enters its trigger
// area, then shows them for good (an ambush that appears only as the hero arrives).
#pragma once

#include "platform/scene/component.h"

namespace orv {

class ObjectActivator : public Component {
 public:
  Ref<GameObject> objectSet;

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace orv
