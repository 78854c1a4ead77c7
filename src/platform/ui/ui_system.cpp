/*
 * Drives the user interface: lays out the canvases, turns pointer and key input into calls on the
 * controls, and lists what to draw. The same back-to-front walk of the active objects serves hit
 * testing, key navigation and drawing, so what is drawn last is also looked at first for input.
 * Ahead of an update, pointer presses clear the key focus, then the back key and the navigation
 * keys are handled, and then the pointer events are delivered. The focus, the captured control,
 * keyboard mode and the submit hold carry over from one frame to the next.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace orv {

// Lists the active objects back to front: canvases by `sortOrder`, and within a canvas a parent
// ahead of its children and siblings in their own order. HitTest and TopControls read the list
// backwards and CollectDrawItems reads it forwards, so a change of order here changes both what is
// seen and what is pressed.
std::vector<UISystem::Element> UISystem::Elements() {
  const Screen& s = engine_.screen();
  auto canvases = engine_.FindObjectsOfType<Canvas>();
  // Nested canvases are laid out by their own root; only top-level ones start a walk.
  canvases.erase(std::remove_if(canvases.begin(), canvases.end(),
                                [](Canvas* c) {
                                  for (Transform* t = c->transform().parent(); t; t = t->parent())
                                    if (t->gameObject().GetComponent<Canvas>()) return true;
                                  return false;
                                }),
                 canvases.end());
  // The sort is stable so that canvases with an equal `sortOrder` keep the order they were found
  // in.
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<Element> out;
  for (Canvas* canvas : canvases) {
    if (!canvas->enabled()) continue;
    const float scale = canvas->ScaleFactor(s.width, s.height);
    // The screen's size in canvas units: at 960 x 540 with a 1920 x 1080 reference the scale is
    // 0.5 and the root is 1920 x 1080 again.
    const Rect root{0, 0, static_cast<float>(s.width) / scale, static_cast<float>(s.height) / scale};
    // Depth first, carrying each parent's rectangle down.
    std::vector<std::pair<GameObject*, Rect>> stack{{&canvas->gameObject(), root}};
    while (!stack.empty()) {
      auto [o, parentRect] = stack.back();
      stack.pop_back();
      // Skipping the object here also leaves out everything below it, since its children are never
      // pushed.
      if (!o->activeInHierarchy()) continue;
      Rect rect = parentRect;
      if (o != &canvas->gameObject()) {
        if (auto* rt = o->GetComponent<RectTransform>()) rect = rt->Layout(parentRect);
      }
      out.push_back({o, canvas, rect, scale});
      const auto& kids = o->transform().children();
      // The stack hands back the last one pushed, so the children go on in reverse to come off
      // first to last.
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({&(*it)->gameObject(), rect});
    }
  }
  return out;
}

// Pointer pixels count down from the top, canvas units up from the bottom. On a screen 1080 high
// at scale 2, the pixel (200, 80) becomes (100, 500).
Vec2 UISystem::ToCanvas(Vec2 p, float scale) const {
  return {p.x / scale, (static_cast<float>(engine_.screen().height) - p.y) / scale};
}

// Finds the control a press at this point belongs to, from the topmost element down. Null means
// that nothing was hit, or that what was hit has no usable control.
Selectable* UISystem::HitTest(Vec2 screenPoint) {
  auto elements = Elements();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    GameObject* o = it->object;
    auto* image = o->GetComponent<Image>();
    auto* text = o->GetComponent<Text>();
    auto* own = o->GetComponent<Selectable>();
    const bool target = (image && image->raycastTarget && image->enabled()) || (text && text->raycastTarget && text->enabled()) ||
                        (own && own->enabled());
    if (!target || !it->rect.Contains(ToCanvas(screenPoint, it->scale))) continue;
    // The topmost target under the pointer takes it; a label inside a button passes it to the button.
    for (Transform* t = &o->transform(); t; t = t->parent()) {
      // The nearest enabled control above the hit element decides. If it is not interactable the
      // answer is null, so a disabled button blocks what lies under it and does not let the press
      // through.
      if (auto* sel = t->gameObject().GetComponent<Selectable>(); sel && sel->enabled())
        return sel->interactable ? sel : nullptr;
      if (t->gameObject().GetComponent<Canvas>()) break;
    }
    return nullptr;  // a panel over the controls blocks them
  }
  return nullptr;
}

// Keeps the flag on the control in step with `focused_`; null clears the focus. The old flag is
// cleared before the new one is set, so focusing the same control again leaves it set.
void UISystem::SetFocus(Selectable* s) {
  if (Selectable* old = focused_.get()) old->isFocused = false;
  focused_.Reset(s);
  if (s) s->isFocused = true;
}

namespace {
// A control belongs to its nearest canvas: a dialog inside a heads-up display carries its own.
Canvas* NearestCanvas(GameObject* o) {
  for (Transform* t = &o->transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}
}  // namespace

// Collects the usable controls of the topmost canvas that has any, in drawing order, and answers
// that canvas. Null comes with an empty list. With `navigableOnly`, a topmost canvas whose
// navigation is off ends the search; the canvases under it are not tried instead.
Canvas* UISystem::TopControls(const std::vector<Element>& elements, bool navigableOnly,
                               std::vector<Candidate>& candidates) const {
  candidates.clear();
  Canvas* top = nullptr;
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    auto* sel = it->object->GetComponent<Selectable>();
    if (!sel || !sel->enabled() || !sel->interactable) continue;
    Canvas* canvas = NearestCanvas(it->object);
    // The first control found fixes the canvas, and the first one from another canvas ends the
    // run.
    if (top && canvas != top) break;
    if (!top) {
      if (!canvas || (navigableOnly && !canvas->navigation)) break;  // the topmost controls are a heads-up display's
      top = canvas;
    }
    // The centre's y is negated so that it grows downwards, matching Navigate, where Down is +1.
    candidates.push_back({sel, {it->rect.x + it->rect.width / 2, -(it->rect.y + it->rect.height / 2)}});
  }
  // Back in drawing order, the first candidate is the default start of the focus, and Next steps
  // through them in that order.
  std::reverse(candidates.begin(), candidates.end());
  return candidates.empty() ? nullptr : top;
}

void UISystem::Cancel() {
  InputState& input = engine_.input();
  if (!input.GetDown(Control::Back)) return;
  std::vector<Candidate> candidates;
  // Passing false lets the back key work on a canvas with navigation off as well.
  TopControls(Elements(), false, candidates);
  for (const Candidate& c : candidates)
    if (c.control->GetComponent<CancelControl>()) {
      input.Consume(Control::Back);
      c.control->OnSubmit();
      // Returns at once, as the press may have changed the screens the candidates came from. When
      // no candidate has a CancelControl, the back key is left unconsumed.
      return;
    }
}

void UISystem::HoldSubmits(float seconds) {
  // A hold can be extended but not cut short: with submits held until 10.5, a call at 10.2 for 0.1
  // seconds leaves 10.5 in place.
  submitsHeldUntil_ = std::max(submitsHeldUntil_, engine_.time().realtimeSinceStartup + seconds);
}

// Moves the key focus in two stages: first it mends a focus that is no longer on the topmost
// canvas, even when no key was pressed, then it acts on this frame's press.
void UISystem::Navigate() {
  InputState& input = engine_.input();
  static constexpr Control kNavigation[] = {Control::Up,   Control::Down,     Control::Left,  Control::Right,
                                            Control::Next, Control::Previous, Control::Submit};
  bool pressed = false;
  for (Control c : kNavigation) pressed = pressed || input.GetDown(c);
  // Until a key asks for the focus there is none to keep (a click or a tap clears it), so a game played
  // by touch or mouse, or a replay, never lays the screens out here.
  if (!pressed && !keyboardMode_ && !focused_) return;
  std::vector<Candidate> candidates;
  Canvas* top = TopControls(Elements(), true, candidates);
  auto indexOf = [&](Selectable* s) {
    for (size_t i = 0; i < candidates.size(); ++i)
      if (candidates[i].control == s) return static_cast<int>(i);
    return -1;
  };
  // Where the focus starts on this canvas: its chosen control when that can take the focus now.
  Selectable* first = candidates.empty() ? nullptr : candidates[0].control;
  if (top && top->firstSelected)
    if (auto* chosen = top->firstSelected->GetComponent<Selectable>(); chosen && indexOf(chosen) >= 0) first = chosen;
  // -1 covers no focus at all, a focused control that is gone, and one that is disabled or on
  // another canvas.
  int at = indexOf(focused_.get());
  if (at < 0) {
    // The screen under the focus closed, or another opened over it: a key user sees where they are.
    // A canvas covered while it had the focus gets it back where it was.
    Selectable* was = focused_.get();
    Canvas* wasOn = was ? NearestCanvas(&was->gameObject()) : nullptr;
    Selectable* start = first;
    for (auto it = covered_.begin(); it != covered_.end();) {
      if (!it->first || !it->second || it->first.get() == wasOn) {
        it = covered_.erase(it);  // gone, or about to be remembered anew
      } else if (it->first.get() == top) {
        if (indexOf(it->second.get()) >= 0) start = it->second.get();
        it = covered_.erase(it);
      } else {
        ++it;
      }
    }
    // Only a canvas still up was covered; one that closed starts afresh when it opens again.
    if (was && wasOn && wasOn != top && wasOn->gameObject().activeInHierarchy())
      covered_.emplace_back(Ref<Canvas>(wasOn), Ref<Selectable>(was));
    // Without keyboard mode the focus is only cleared here; a press further down can still show
    // it.
    SetFocus(keyboardMode_ ? start : nullptr);
    at = indexOf(focused_.get());
  }
  // With no candidates the keys are not consumed, so they stay available to the game, for instance
  // while the topmost controls belong to a canvas with navigation off.
  if (!pressed || candidates.empty()) return;
  // Read before keyboard mode is switched on, so the first press only reveals the focus and does
  // not submit or move it.
  const bool shown = keyboardMode_ && at >= 0;
  keyboardMode_ = true;
  if (!shown) {
    SetFocus(first);  // the first press shows where the focus is
  } else if (input.GetDown(Control::Submit)) {
    // A screen that just came up over the game by itself takes no press yet: a jump meant for the hero
    // must not press CONTINUE (and spend a heart) on an overlay the player has not seen.
    if (engine_.time().realtimeSinceStartup >= submitsHeldUntil_) focused_->OnSubmit();
  } else if (input.GetDown(Control::Next) || input.GetDown(Control::Previous)) {
    const int n = static_cast<int>(candidates.size());
    // Adding n - 1 steps back without going negative: with three controls, Previous from 0 gives
    // (0 + 2) % 3 = 2, and Next from 2 wraps to 0.
    SetFocus(candidates[(at + (input.GetDown(Control::Next) ? 1 : n - 1)) % n].control);
  } else {
    const int dx = input.GetDown(Control::Right) ? 1 : input.GetDown(Control::Left) ? -1 : 0;
    const int dy = input.GetDown(Control::Down) ? 1 : input.GetDown(Control::Up) ? -1 : 0;
    // A purely sideways press is offered to the control first, so a slider changes its value and
    // keeps the focus. The search below runs only when the control does not use it.
    if (!(dx != 0 && dy == 0 && focused_->OnStep(dx))) {
      // The nearest control that way, a step aside counting double a step along.
      const Vec2 from = candidates[at].centre;
      Selectable* best = nullptr;
      float bestScore = 0;
      for (const Candidate& c : candidates) {
        const float vx = c.centre.x - from.x, vy = c.centre.y - from.y;
        const float along = vx * static_cast<float>(dx) + vy * static_cast<float>(dy);
        // Controls behind the focus, or level with it to within half a unit, do not count as lying
        // that way.
        if (c.control == focused_.get() || along <= 0.5f) continue;
        const float aside = dx != 0 ? std::abs(vy) : std::abs(vx);
        // Pressing Right, a control 100 along and 0 aside scores 100, while one 60 along and 30
        // aside scores 120, so the first wins. On a tie the one drawn earlier is kept.
        const float score = along + 2 * aside;
        if (!best || score < bestScore) {
          best = c.control;
          bestScore = score;
        }
      }
      if (best) SetFocus(best);
    }
  }
  // Reached also when no control lay that way or the submit was held, so a press the interface
  // took never acts on the game as well.
  for (Control c : kNavigation) input.Consume(c);
  input.Consume(Control::Jump);  // Space, the up arrow and A are the hero's jump too
}

void UISystem::OnBeforeUpdate() {
  // The presses are looked at ahead of the keys, so a key pressed in the same frame can still
  // bring the focus back.
  for (const PointerEvent& e : engine_.input().pointerEvents()) {
    if (e.kind == PointerEvent::Kind::Down) {
      keyboardMode_ = false;  // the mouse or a finger took over: no focus shown until the next key
      SetFocus(nullptr);
    }
  }
  Cancel();
  Navigate();
  for (const PointerEvent& e : engine_.input().pointerEvents()) {
    const Vec2 p{e.x, e.y};
    // Gives the pointer's place in the control's canvas units and whether it is inside the
    // control. A control without a RectTransform or a canvas gets scale 1 and counts as outside,
    // so releasing over it does not click.
    auto canvasPoint = [&](Selectable* s) {
      Rect r;
      Canvas* canvas = nullptr;
      auto* rt = s->GetComponent<RectTransform>();
      const Screen& sc = engine_.screen();
      const bool laid = rt && rt->CanvasRect(r, &canvas, sc.width, sc.height);
      const float scale = canvas ? canvas->ScaleFactor(sc.width, sc.height) : 1;
      return std::make_pair(ToCanvas(p, scale), laid && r.Contains(ToCanvas(p, scale)));
    };
    switch (e.kind) {
      case PointerEvent::Kind::Down:
        if (Selectable* s = HitTest(p)) {
          // The pressed control keeps the pointer until release, so a slider still follows a drag
          // that has left its rectangle.
          captured_.Reset(s);
          s->isPressed = true;
          s->OnPointerDown(canvasPoint(s).first);
        }
        break;
      case PointerEvent::Kind::Move: {
        Selectable* over = HitTest(p);
        // Hover is worked out only on a move, and the comparison clears it on the controls the
        // pointer has left.
        for (Selectable* s : engine_.FindObjectsOfType<Selectable>()) s->isHovered = (s == over);
        if (Selectable* s = captured_.get()) s->OnPointerDrag(canvasPoint(s).first);
        break;
      }
      case PointerEvent::Kind::Up:
        if (Selectable* s = captured_.get()) {
          s->isPressed = false;
          auto [cp, inside] = canvasPoint(s);
          // The point is measured and the capture dropped before the call, because a click's
          // actions may change the screens.
          captured_.Reset();
          s->OnPointerUp(cp, inside);
        }
        break;
    }
  }
}

// Turns the elements into draw items in pixels, back to front. For one object the image comes
// first, then its text, then the focus ring, so a label on the same object as its background stays
// readable.
std::vector<UIDrawItem> UISystem::CollectDrawItems() {
  std::vector<UIDrawItem> items;
  const float screenH = static_cast<float>(engine_.screen().height);
  for (const Element& el : Elements()) {
    // The y axis is flipped and the top edge becomes the origin: on a screen 1080 high at scale 2,
    // a rectangle at y 100 and 50 high starts at pixel 780 and is 100 high.
    const Rect px{el.rect.x * el.scale, screenH - (el.rect.y + el.rect.height) * el.scale, el.rect.width * el.scale,
                  el.rect.height * el.scale};
    if (auto* image = el.object->GetComponent<Image>(); image && image->enabled()) {
      UIDrawItem item;
      item.kind = UIDrawItem::Kind::Image;
      item.rect = px;
      item.color = image->color;
      // The tint reaches only an image on the same object as the control; images on its children
      // keep their own colour.
      if (auto* sel = el.object->GetComponent<Selectable>()) item.color = item.color * sel->CurrentTint();
      item.sprite = image->sprite;
      item.cornerRadius = image->cornerRadius * el.scale;
      items.push_back(std::move(item));
    }
    if (auto* text = el.object->GetComponent<Text>(); text && text->enabled() && !text->text.empty()) {
      UIDrawItem item;
      item.kind = UIDrawItem::Kind::Text;
      item.rect = px;
      // Negative padding counts as none, and half the width is the limit, so the text box never
      // gets a negative width: 80 pixels of padding in a box 100 wide gives an inset of 50 and a
      // width of 0.
      const float inset = std::min(std::max(0.0f, text->padding * el.scale), px.width / 2);
      item.rect.x += inset;
      item.rect.width -= 2 * inset;
      item.color = text->color;
      item.text = text->text;
      item.fontSize = static_cast<float>(text->fontSize) * el.scale;
      item.alignment = text->alignment;
      item.bold = text->bold;
      item.wrap = text->wrap;
      items.push_back(std::move(item));
    }
    if (auto* sel = el.object->GetComponent<Selectable>(); sel && sel == focused_.get()) {
      // The focus ring: four bars just outside the control.
      const float t = std::max(2.0f, 5 * el.scale), gap = std::max(1.0f, 4 * el.scale);
      const Rect o{px.x - gap - t, px.y - gap - t, px.width + 2 * (gap + t), px.height + 2 * (gap + t)};
      // The side bars are shortened by both thicknesses so that the bars do not overlap at the
      // corners.
      const Rect bars[] = {{o.x, o.y, o.width, t}, {o.x, o.y + o.height - t, o.width, t},
                           {o.x, o.y + t, t, o.height - 2 * t}, {o.x + o.width - t, o.y + t, t, o.height - 2 * t}};
      for (const Rect& bar : bars) {
        UIDrawItem ring;
        ring.kind = UIDrawItem::Kind::Image;
        ring.rect = bar;
        ring.color = Color{1.0f, 0.84f, 0.35f, 1};
        items.push_back(std::move(ring));
      }
    }
  }
  return items;
}

// Makes the components known by name. UIAction finds components and operations through these
// strings, so renaming one breaks the actions that use it, and a new operation cannot be called
// from an action until it is registered.
void RegisterUI(Engine& engine) {
  TypeRegistry& r = engine.registry();
  r.Register<Canvas>("Canvas")
      .Field("sortOrder", &Canvas::sortOrder)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("navigation", &Canvas::navigation)
      .Field("firstSelected", &Canvas::firstSelected);
  r.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
  r.Register<Image>("Image")
      .Field("color", &Image::color)
      .Field("sprite", &Image::sprite)
      .Field("cornerRadius", &Image::cornerRadius)
      .Field("raycastTarget", &Image::raycastTarget);
  r.Register<Text>("Text")
      .Field("text", &Text::text)
      .Field("color", &Text::color)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("bold", &Text::bold)
      .Field("wrap", &Text::wrap)
      .Field("padding", &Text::padding)
      .Field("raycastTarget", &Text::raycastTarget)
      .Operation("SetText", &Text::SetText);
  r.Register<Selectable>("Selectable")
      .Field("interactable", &Selectable::interactable)
      .Field("normalColor", &Selectable::normalColor)
      .Field("highlightedColor", &Selectable::highlightedColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor)
      .Field("isFocused", &Selectable::isFocused);
  r.Register<Button>("Button").Base<Selectable>().Field("onClick", &Button::onClick).Operation("Click", &Button::Click);
  r.Register<Toggle>("Toggle")
      .Base<Selectable>()
      .Field("isOn", &Toggle::isOn)
      .Field("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Operation("Click", &Toggle::Click)
      .Operation("SetIsOn", &Toggle::SetIsOn);
  r.Register<Slider>("Slider")
      .Base<Selectable>()
      .Field("value", &Slider::value)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Operation("SetValue", &Slider::SetValue);
  r.Register<CancelControl>("CancelControl");
  r.Register<SubmitLockout>("SubmitLockout").Field("seconds", &SubmitLockout::seconds);
  // Added only when the engine has none, since a second UI system would handle the same input
  // again.
  if (!engine.GetSystem<UISystem>()) engine.AddSystem(std::make_unique<UISystem>(engine));
}

}  // namespace orv
