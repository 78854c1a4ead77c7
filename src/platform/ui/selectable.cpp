/*
 * Holds how the controls react once the UI system has picked one: the tint for their state,
 * clicks, toggling and sliding. Changes to a toggle or slider go through one setter, which updates
 * the visuals before it calls the listed actions.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace orv {

// The order is the priority: disabled beats pressed, and pressed beats hovered or focused.
Color Selectable::CurrentTint() const {
  if (!interactable) return disabledColor;
  if (isPressed) return pressedColor;
  if (isHovered || isFocused) return highlightedColor;
  return normalColor;
}

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  InvokeAll(engine(), onClick);
}

void Button::OnPointerUp(Vec2, bool inside) {
  if (inside) Click();
}

void Toggle::Start() {
  if (auto* g = graphic.get()) g->SetActive(isOn);
}

void Toggle::SetIsOn(bool value) {
  // Setting the same value again calls no action, so a handler that sets it back cannot loop.
  if (isOn == value) return;
  isOn = value;
  if (auto* g = graphic.get()) g->SetActive(isOn);
  InvokeAll(engine(), onValueChanged, Json(isOn));
}

void Toggle::OnPointerUp(Vec2, bool inside) {
  if (inside && interactable) Click();
}

void Slider::SetValue(float v) {
  // std::clamp needs its low bound first, so the bounds are sorted; a slider may run from 10 down
  // to 0.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (v == value) return;
  value = v;
  ShowValue();
  InvokeAll(engine(), onValueChanged, Json(value));
}

void Slider::SetValueWithoutNotify(float v) {
  value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  ShowValue();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::ShowValue() {
  const float t = normalizedValue();
  if (fillRect) fillRect->anchorMax.x = t;
  if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

bool Slider::OnStep(int direction) {
  // A disabled slider still uses up the step, so the focus does not jump sideways off it.
  if (!interactable) return true;
  SetValue(value + (maxValue - minValue) * 0.1f * static_cast<float>(direction));
  return true;
}

void Slider::OnPointerDrag(Vec2 canvasPoint) {
  if (!interactable) return;
  auto* rt = GetComponent<RectTransform>();
  Rect r;
  const Screen& s = engine().screen();
  if (!rt || !rt->CanvasRect(r, nullptr, s.width, s.height) || r.width <= 0) return;
  const float t = std::clamp((canvasPoint.x - r.x) / r.width, 0.0f, 1.0f);
  SetValue(minValue + (maxValue - minValue) * t);
}

void SubmitLockout::OnEnable() {
  if (auto* ui = engine().GetSystem<UISystem>()) ui->HoldSubmits(seconds);
}

}  // namespace orv
