// Sends pointer events to the user interface: each press goes to the topmost interactable control
// under it (the highest canvas sortOrder first, then the element drawn last), which keeps it until
// release. The keys and gamepad move a focus over the controls of the topmost navigable canvas
// (arrows and stick by place, Tab and the shoulders in order, Enter, Space and A press the focused
// control); a press the focus used is taken from the frame, so it never also reaches the hero or a
// screen below. A pointer press hides the focus until the next key. The back key presses the topmost
// canvas's control marked CancelControl (a pop-up's close button), and is then used up. Also lists what the canvases
// show, in drawing order, for the renderer.
// Owned by the Engine (added by RegisterUI).
#pragma once

#include <string>
#include <utility>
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
  // The control the keys and gamepad act on, or null (none shown).
  Selectable* focused() const { return focused_.get(); }
  // For `seconds` of real time from now Enter, Space and A press no control (the press is used up when
  // the focus would have taken it): for a screen that comes up over the game by itself. A SubmitLockout
  // on a canvas asks for it as the canvas is shown; a screen whose data carries none asks in code. A
  // later hold that ends sooner never shortens one under way.
  void HoldSubmits(float seconds);

 private:
  struct Element {
    GameObject* object;
    Canvas* canvas;
    Rect rect;  // canvas units
    float scale;
  };
  std::vector<Element> Elements();
  Vec2 ToCanvas(Vec2 screenPoint, float scale) const;
  struct Candidate {
    Selectable* control;
    Vec2 centre;
  };
  // The interactable controls of the topmost canvas that has any, in hierarchy order, and that canvas;
  // none when `navigableOnly` and that canvas takes no focus (a heads-up display).
  Canvas* TopControls(const std::vector<Element>& elements, bool navigableOnly, std::vector<Candidate>& out) const;
  void Navigate();
  void Cancel();
  void SetFocus(Selectable* s);

  Engine& engine_;
  Ref<Selectable> captured_;
  Ref<Selectable> focused_;
  // Where the focus was on each canvas that another screen covered: given back when that canvas is on
  // top again (closing the settings returns to SETTINGS, not to the menu's first button).
  std::vector<std::pair<Ref<Canvas>, Ref<Selectable>>> covered_;
  bool keyboardMode_ = false;  // the last input was a key or button: keep a focus shown
  double submitsHeldUntil_ = -1;  // real time
};

// Registers the UI types and adds the system.
void RegisterUI(Engine& engine);

}  // namespace orv
