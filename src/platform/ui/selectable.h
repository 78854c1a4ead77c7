// Interactive controls: Button, Toggle and Slider. Each takes the pointer when it is the topmost
// interactable control under it; a Button acts on release over itself, as players expect.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_action.h"

namespace orv {

class Image;
class RectTransform;

// Shared look and state of the controls.
class Selectable : public Component {
 public:
  bool interactable = true;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.92f, 0.92f, 0.92f, 1};
  Color pressedColor{0.75f, 0.75f, 0.75f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  bool isHovered = false;
  bool isPressed = false;
  bool isFocused = false;  // the keys' and gamepad's focus is here (drawn with a ring)

  // The tint the control's image shows now.
  Color CurrentTint() const;
  virtual void OnPointerDown(Vec2 canvasPoint) {}
  virtual void OnPointerDrag(Vec2 canvasPoint) {}
  virtual void OnPointerUp(Vec2 canvasPoint, bool inside) {}
  // Enter, Space or the gamepad's A while focused.
  virtual void OnSubmit() {}
  // Left (-1) or right (+1) while focused; true when the control used it (a slider steps its value).
  virtual bool OnStep(int direction) { return false; }
};

class Button : public Selectable {
 public:
  std::vector<UIAction> onClick;
  // What a release over the button does; scenarios call it as "click".
  void Click();
  void OnPointerUp(Vec2 canvasPoint, bool inside) override;
  void OnSubmit() override { Click(); }
};

class Toggle : public Selectable {
 public:
  bool isOn = false;
  Ref<GameObject> graphic;                  // shown while on
  std::vector<UIAction> onValueChanged;     // called with the new value
  void SetIsOn(bool value);
  // Flips it, as a click does.
  void Click() { SetIsOn(!isOn); }
  void Start() override;
  void OnPointerUp(Vec2 canvasPoint, bool inside) override;
  void OnSubmit() override {
    if (interactable) Click();
  }
};

class Slider : public Selectable {
 public:
  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  std::vector<UIAction> onValueChanged;
  Ref<RectTransform> fillRect;    // may be empty: its right anchor follows the value (0 to 1 across)
  Ref<RectTransform> handleRect;  // may be empty: its anchors sit at the value across
  void SetValue(float v);
  // Moves the slider without calling onValueChanged (a screen showing a value it did not set).
  void SetValueWithoutNotify(float v);
  // The value's place between minValue and maxValue, 0 to 1.
  float normalizedValue() const;
  void Start() override { ShowValue(); }
  void OnPointerDown(Vec2 canvasPoint) override { OnPointerDrag(canvasPoint); }
  void OnPointerDrag(Vec2 canvasPoint) override;
  // A tenth of the range each step.
  bool OnStep(int direction) override;

 private:
  void ShowValue();
};

// Beside a control: the back key presses it while its canvas is the topmost one with controls (a
// pop-up's close button). The press is then used up, so no screen under the pop-up also reads it.
class CancelControl : public Component {};

// On a canvas that comes up over the game by itself (the game-over overlay, while a player may still be
// pressing jump): as it is shown it asks the UI system to hold Enter, Space and A for `seconds` of real
// time (UISystem::HoldSubmits). The focus shows and moves as usual; the press is used up, so it reaches no one.
class SubmitLockout : public Component {
 public:
  float seconds = 0.5f;
  void OnEnable() override;
};

}  // namespace orv
