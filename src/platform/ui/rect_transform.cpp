/*
 * Turns anchors, pivot, offset and size into rectangles, one parent at a time. The walk goes up
 * from an element to its nearest canvas to gather the steps, then applies them in reverse,
 * starting from the screen's size in canvas units.
 */
#include "platform/ui/rect_transform.h"

#include <vector>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace orv {

// The anchors span a part of the parent and `sizeDelta` is added to that span. With anchors 0 to 1
// across a parent 1920 wide, `sizeDelta.x` -40 and a centre pivot, the width is 1880, the pivot
// lands at 960 and the left edge at 20.
Rect RectTransform::Layout(const Rect& parent) const {
  const Vec2 aMin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
  const Vec2 aMax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
  const Vec2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
  const Vec2 pivotPos{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
                      aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
  return {pivotPos.x - size.x * pivot.x, pivotPos.y - size.y * pivot.y, size.x, size.y};
}

Rect LayOutOnScreen(const GameObject& element, int screenWidth, int screenHeight, Canvas** canvasOut, float& scale) {
  // Chain of layout steps from the canvas down to the element; objects without a RectTransform pass
  // their parent's rectangle through.
  std::vector<const RectTransform*> chain;
  Canvas* canvas = nullptr;
  for (const Transform* t = &element.transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (auto* c = o.GetComponent<Canvas>()) {
      canvas = c;
      if (&o == &element) chain.clear();  // the canvas's own rect is the screen
      break;
    }
    if (auto* r = o.GetComponent<RectTransform>()) chain.push_back(r);
  }
  const Canvas fallback;
  scale = (canvas ? *canvas : fallback).ScaleFactor(screenWidth, screenHeight);
  Rect rect{0, 0, static_cast<float>(screenWidth) / scale, static_cast<float>(screenHeight) / scale};
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) rect = (*it)->Layout(rect);
  if (canvasOut) *canvasOut = canvas;
  return rect;
}

bool RectTransform::CanvasRect(Rect& out, Canvas** canvasOut, int screenWidth, int screenHeight) const {
  Canvas* canvas = nullptr;
  float scale = 1;
  const Rect rect = LayOutOnScreen(gameObject(), screenWidth, screenHeight, &canvas, scale);
  // Without a canvas the default layout is dropped, and neither output is written.
  if (!canvas) return false;
  out = rect;
  if (canvasOut) *canvasOut = canvas;
  return true;
}

}  // namespace orv
