#include "game/level/notice.h"

#include "platform/scene/engine.h"
#include "platform/scene/prefab.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace orv {

void Notice::SetNoticeText(const std::string& message) {
  if (Text* label = noticeText.get()) label->SetText(message);
}

void Notice::Update() {
  if (life_ <= 0) return;
  age_ += time().timeScale > 0 ? time().deltaTime : time().unscaledDeltaTime;
  if (age_ >= life_) {
    life_ = 0;
    engine().Destroy(&gameObject());
  }
}

Canvas* ChooseNoticeCanvas(Engine& engine, std::initializer_list<std::string_view> preferred) {
  for (std::string_view name : preferred)
    if (GameObject* o = engine.Find(name))
      if (auto* canvas = o->GetComponent<Canvas>()) return canvas;
  return engine.FindObjectOfType<Canvas>();
}

namespace {

bool IsNested(const Canvas& canvas) {
  for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return true;
  return false;
}

// Something under `o` is drawn: an active image or text that is not fully transparent.
bool ShowsSomething(const GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  if (const auto* image = o.GetComponent<Image>(); image && image->enabled() && image->color.a > 0) return true;
  if (const auto* text = o.GetComponent<Text>(); text && text->enabled() && text->color.a > 0 && !text->text.empty())
    return true;
  for (const Transform* child : o.transform().children())
    if (ShowsSomething(child->gameObject())) return true;
  return false;
}

}  // namespace

Canvas* ChooseVisibleNoticeCanvas(Engine& engine, std::initializer_list<std::string_view> preferred) {
  Canvas* chosen = ChooseNoticeCanvas(engine, preferred);
  if (!chosen) return nullptr;
  // Canvases draw in sortOrder, ties in lookup order; the topmost one that shows something wins when
  // it lies above the chosen one (a pop-up with its own canvas over the menu asked for the notice).
  Canvas* top = nullptr;
  for (Canvas* c : engine.FindObjectsOfType<Canvas>()) {
    if (!c->enabled() || IsNested(*c) || c->sortOrder <= chosen->sortOrder || !ShowsSomething(c->gameObject())) continue;
    if (!top || c->sortOrder >= top->sortOrder) top = c;
  }
  return top ? top : chosen;
}

namespace {
// The template root's own position, so that hung under the canvas it keeps its local layout.
Vec3 TemplatePosition(const Prefab& prefab) {
  Vec3 p{0, 0, 0};
  if (!prefab.doc || !prefab.doc->contains("transform")) return p;
  const auto& t = (*prefab.doc)["transform"];
  if (t.contains("position") && t["position"].is_array()) {
    const auto& a = t["position"];
    if (a.size() > 0 && a[0].is_number()) p.x = a[0].get<float>();
    if (a.size() > 1 && a[1].is_number()) p.y = a[1].get<float>();
    if (a.size() > 2 && a[2].is_number()) p.z = a[2].get<float>();
  }
  return p;
}
}  // namespace

GameObject* InstantiateUnderCanvas(Engine& engine, const std::string& resourcePath, Canvas& canvas) {
  auto prefab = engine.assets().Load<Prefab>(resourcePath);
  if (!prefab.ok()) {
    engine.log().Error("\"" + resourcePath + "\" not shown: " + prefab.error());
    return nullptr;
  }
  GameObject* made = engine.Instantiate(*prefab.value(), TemplatePosition(*prefab.value()));
  if (made) made->transform().SetParent(&canvas.transform(), false);
  return made;
}

GameObject* ShowNotice(Engine& engine, Ref<GameObject>& slot, const std::string& message,
                       std::initializer_list<std::string_view> preferredCanvases) {
  if (slot) return nullptr;  // the owner's notice is still up
  Canvas* canvas = ChooseVisibleNoticeCanvas(engine, preferredCanvases);
  if (!canvas) {
    engine.log().Warning("Notice \"" + message + "\" not shown: no canvas is loaded");
    return nullptr;
  }
  GameObject* notice = InstantiateUnderCanvas(engine, kNoticeTemplate, *canvas);
  if (!notice) return nullptr;
  slot.Reset(notice);
  if (auto* n = notice->GetComponent<Notice>()) {
    n->SetNoticeText(message);
    n->ExpireAfter(kNoticeLife);
  } else {
    engine.Destroy(notice, kNoticeLife);
  }
  return notice;
}

}  // namespace orv
