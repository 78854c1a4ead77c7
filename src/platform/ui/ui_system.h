// Sends pointer events to the user interface: each press goes to the topmost interactable control
// under it (the highest canvas sortOrder first, then the element drawn last), which keeps it until
// release. Also lists what the canvases show, in drawing order, for the renderer.
// Owned by the Engine (added by RegisterUI).
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/engine_system.h"
#include "platform/scene/object.h"

namespace orv {

class Engine;
class GameObject;
class Canvas;
class Selectable;
class TypeRegistry;

struct UIDrawItem {
  enum class Kind { Image, Text } kind = Kind::Image;
  Rect rect;            // screen pixels, top-left origin
  Color color;
  std::string sprite;   // images
  float cornerRadius = 0;
  std::string text;     // texts
  float fontSize = 0;   // pixels
  std::string alignment;
  bool bold = false;
  bool wrap = false;    // texts: break into lines within the rectangle's width
};

class UISystem : public EngineSystem {
 public:
  explicit UISystem(Engine& engine) : engine_(engine) {}
  void OnBeforeUpdate() override;

  // What the canvases show now, in drawing order (lower sortOrder first, then hierarchy order).
  std::vector<UIDrawItem> CollectDrawItems();
  // The topmost interactable control under a screen point (pixels, top-left origin), or null.
  Selectable* HitTest(Vec2 screenPoint);

 private:
  struct Element {
    GameObject* object;
    Canvas* canvas;
    Rect rect;  // canvas units
    float scale;
  };
  std::vector<Element> Elements();
  Vec2 ToCanvas(Vec2 screenPoint, float scale) const;

  Engine& engine_;
  Ref<Selectable> captured_;
};

// Registers the UI types and adds the system.
void RegisterUI(Engine& engine);

}  // namespace orv
