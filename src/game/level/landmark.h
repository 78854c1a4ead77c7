// A set piece of the scenery that marks a stretch of the course (a bridge, a clock tower, a great
// globe). It stands at its scene position when the camera is at `anchorX` and, like the background
// layers, follows a share `parallax` of the camera's movement from there: 0 keeps it fixed in the
// world beside the running line, 0.9 keeps it far off. Its place depends only on where the camera is,
// never on where the run began, so it is in the same spot after a continue from a checkpoint.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class Landmark : public Component {
 public:
  float parallax = 0;
  float anchorX = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Where the landmark stands (world x) when the camera is at cameraX.
  float XFor(float cameraX) const { return homeX_ + (cameraX - anchorX) * parallax; }

 private:
  float homeX_ = 0;
  Ref<GameObject> camera_;
};

}  // namespace orv
