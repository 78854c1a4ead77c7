// A canvas: the root of a user interface drawn over the world. Laid out at a reference resolution
// (1920 x 1080) and scaled to the screen; higher sortOrder draws on top and gets the pointer first.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace orv {

class Canvas : public Component {
 public:
  int sortOrder = 0;
  Vec2 referenceResolution{1920, 1080};
  // 0 scales with the screen's width, 1 with its height, between them a blend (as phones expect).
  float matchWidthOrHeight = 0.5f;
  // The keys and gamepad move a focus over this canvas's controls when it is the topmost one that has
  // any. Off for a heads-up display, whose keys belong to the hero.
  bool navigation = true;
  // The control the focus starts on when this canvas comes on top (the one a player most likely wants:
  // CONTINUE after a death, a pack in the shop); empty, hidden or not interactable: the first control.
  Ref<GameObject> firstSelected;

  // Canvas units to screen pixels for a screen of w x h.
  float ScaleFactor(int screenWidth, int screenHeight) const;
};

}  // namespace orv
