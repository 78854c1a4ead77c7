#include "app/object_selector.h"

#include "platform/scene/engine.h"

namespace orv {

Result<GameObject*> SelectObject(Engine& engine, const std::string& selector) {
  using R = Result<GameObject*>;
  GameObject* found = nullptr;
  if (selector.rfind("tag:", 0) == 0) {
    const std::string tag = selector.substr(4);
    found = engine.FindWithTag(tag);
    if (!found) return R::Fail("no active object tagged \"" + tag + "\"");
  } else if (selector.rfind("type:", 0) == 0) {
    const std::string type = selector.substr(5);
    const TypeInfo* info = engine.registry().Find(type);
    if (!info) return R::Fail("unknown component type \"" + type + "\"");
    Component* c = engine.FindObjectOfType(*info);
    if (!c) return R::Fail("no active object has a " + type);
    found = &c->gameObject();
  } else {
    found = engine.Find(selector);
    if (!found) return R::Fail("no active object named \"" + selector + "\"");
  }
  return R::Ok(found);
}

}  // namespace orv
