// The main menu's living background: a layer of tiled scenery that drifts to the left at its own speed
// and wraps by one tile, so near layers pass faster than far ones. Owned by the layer's root object.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class TypeRegistry;

class MenuParallax : public Component {
 public:
  float speed = 0.3f;        // world units a second, leftwards
  float tileWidth = 19.2f;   // the layer's tiles repeat at this spacing

  void Update() override;
};

void RegisterMenuParallax(TypeRegistry& registry);

}  // namespace orv
