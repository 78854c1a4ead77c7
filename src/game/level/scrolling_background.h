// A background root that follows a share of the camera's movement (parallax) and recycles its tiles
// from the left end to the right end, so a few tiles cover a level of any length.
#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace orv {

class ScrollingBackground : public Component {
 public:
  float backgroungSize = 19.2f;
  float paralaxSpeed = 0.25f;
  Ref<GameObject> cameraTransform;
  std::vector<Ref<GameObject>> layers;
  float viewZone = 20;
  int leftIndex = 0;
  int rightIndex = 0;
  float lastCameraX = 0;

  void Start() override;
  void Update() override;

 private:
  void ScrollRight();
};

}  // namespace orv
