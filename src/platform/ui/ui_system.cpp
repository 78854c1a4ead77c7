#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace orv {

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
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<Element> out;
  for (Canvas* canvas : canvases) {
    if (!canvas->enabled()) continue;
    const float scale = canvas->ScaleFactor(s.width, s.height);
    const Rect root{0, 0, static_cast<float>(s.width) / scale, static_cast<float>(s.height) / scale};
    // Depth first, carrying each parent's rectangle down.
    std::vector<std::pair<GameObject*, Rect>> stack{{&canvas->gameObject(), root}};
    while (!stack.empty()) {
      auto [o, parentRect] = stack.back();
      stack.pop_back();
      if (!o->activeInHierarchy()) continue;
      Rect rect = parentRect;
      if (o != &canvas->gameObject()) {
        if (auto* rt = o->GetComponent<RectTransform>()) rect = rt->Layout(parentRect);
      }
      out.push_back({o, canvas, rect, scale});
      const auto& kids = o->transform().children();
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({&(*it)->gameObject(), rect});
    }
  }
  return out;
}

Vec2 UISystem::ToCanvas(Vec2 p, float scale) const {
  return {p.x / scale, (static_cast<float>(engine_.screen().height) - p.y) / scale};
}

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
      if (auto* sel = t->gameObject().GetComponent<Selectable>(); sel && sel->enabled())
        return sel->interactable ? sel : nullptr;
      if (t->gameObject().GetComponent<Canvas>()) break;
    }
    return nullptr;  // a panel over the controls blocks them
  }
  return nullptr;
}

void UISystem::OnBeforeUpdate() {
  for (const PointerEvent& e : engine_.input().pointerEvents()) {
    const Vec2 p{e.x, e.y};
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
          captured_.Reset(s);
          s->isPressed = true;
          s->OnPointerDown(canvasPoint(s).first);
        }
        break;
      case PointerEvent::Kind::Move: {
        Selectable* over = HitTest(p);
        for (Selectable* s : engine_.FindObjectsOfType<Selectable>()) s->isHovered = (s == over);
        if (Selectable* s = captured_.get()) s->OnPointerDrag(canvasPoint(s).first);
        break;
      }
      case PointerEvent::Kind::Up:
        if (Selectable* s = captured_.get()) {
          s->isPressed = false;
          auto [cp, inside] = canvasPoint(s);
          captured_.Reset();
          s->OnPointerUp(cp, inside);
        }
        break;
    }
  }
}

std::vector<UIDrawItem> UISystem::CollectDrawItems() {
  std::vector<UIDrawItem> items;
  const float screenH = static_cast<float>(engine_.screen().height);
  for (const Element& el : Elements()) {
    const Rect px{el.rect.x * el.scale, screenH - (el.rect.y + el.rect.height) * el.scale, el.rect.width * el.scale,
                  el.rect.height * el.scale};
    if (auto* image = el.object->GetComponent<Image>(); image && image->enabled()) {
      UIDrawItem item;
      item.kind = UIDrawItem::Kind::Image;
      item.rect = px;
      item.color = image->color;
      if (auto* sel = el.object->GetComponent<Selectable>()) item.color = item.color * sel->CurrentTint();
      item.sprite = image->sprite;
      item.cornerRadius = image->cornerRadius * el.scale;
      items.push_back(std::move(item));
    }
    if (auto* text = el.object->GetComponent<Text>(); text && text->enabled() && !text->text.empty()) {
      UIDrawItem item;
      item.kind = UIDrawItem::Kind::Text;
      item.rect = px;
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
  }
  return items;
}

void RegisterUI(Engine& engine) {
  TypeRegistry& r = engine.registry();
  r.Register<Canvas>("Canvas")
      .Field("sortOrder", &Canvas::sortOrder)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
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
      .Field("disabledColor", &Selectable::disabledColor);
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
  if (!engine.GetSystem<UISystem>()) engine.AddSystem(std::make_unique<UISystem>(engine));
}

}  // namespace orv
