// A camera: where the world is seen from. The renderer draws through the main camera, the first
// active camera tagged "MainCamera" in lookup order.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace orv {

class Engine;

class Camera : public Component {
 public:
  // Half the height of the view in world units: 16:9 shows 19.2 x 10.8.
  float orthographicSize = 5.4f;
  Color backgroundColor{0.05f, 0.05f, 0.08f, 1};
  // Added to the camera's position when the frame is drawn, and nowhere else: a shake of the picture
  // alone. Whatever reads the camera's transform (the game's rules, its spawners and bounds) never
  // sees it.
  Vec2 drawOffset{};

  static Camera* Main(Engine& engine);
};

}  // namespace orv
