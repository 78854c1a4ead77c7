// A set piece of the scenery that marks a stretch of the course (a bridge, a clock tower, a great
// globe). It stands at its scene position when the camera is at `anchorX` and, like the background
// layers, follows a share `parallax` of the camera's movement from there: 0 keeps it fixed in the
// world beside the running line, 0.9 keeps it far off. Its place depends only on where the camera is,
// never on where the run began, so it is in the same spot after a continue from a checkpoint.
// A piece that moves holds its picture on a child "Art" with a looping animation; that child is awake
// only while the piece is within `awakeRange` of the camera, since a level's dozen animations would
// otherwise each cost every frame of the run while out of sight.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class Landmark : public Component {
 public:
  float parallax = 0;
  float anchorX = 0;
  float awakeRange = 26;  // a 21:9 view's half-width (12.6) and a wide piece's half (13)

  void Awake() override;
  void Start() override;
  void Update() override;

  // Where the landmark stands (world x) when the camera is at cameraX.
  float XFor(float cameraX) const { return homeX_ + (cameraX - anchorX) * parallax; }

 private:
  float homeX_ = 0;
  Ref<GameObject> camera_;
  Ref<GameObject> art_;
};

}  // namespace orv
