// Where a user-interface element sits inside its parent's rectangle: anchors (0..1 of the parent),
// a pivot, an offset from the anchors and a size. Units are canvas units (reference pixels), y up.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace orv {

class Canvas;
class GameObject;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // The rectangle in canvas units (lower-left origin) given the parent's rectangle.
  Rect Layout(const Rect& parent) const;
  // The rectangle in canvas units through the chain of parents up to the canvas; false when the
  // element is not under a canvas.
  bool CanvasRect(Rect& out, Canvas** canvas = nullptr, int screenWidth = 1920, int screenHeight = 1080) const;
};

// The rectangle in canvas units of `element` (an object of a user interface) through its parents up to
// the nearest canvas, on a screen of w x h, and that canvas's `scale` (canvas units to pixels). With
// no canvas above (a template not attached yet) it is laid out on a default full-screen canvas, as the
// game attaches one, and `canvas` answers null.
Rect LayOutOnScreen(const GameObject& element, int screenWidth, int screenHeight, Canvas** canvas, float& scale);

}  // namespace orv
