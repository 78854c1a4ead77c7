/*
 * Turns the text by which a scenario names an object into a pointer, choosing one of four forms by
 * its prefix or by a slash. The engine's own lookups find the starting object, and a path then
 * goes down through its children one name at a time. A successful result is never null, because
 * each form returns an error when its lookup finds nothing.
 */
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
  } else if (const auto slash = selector.find('/'); slash != std::string::npos && slash > 0) {
    // "Row/State": the first active object named Row, then its active child named State, and so on.
    const std::string first = selector.substr(0, slash);
    found = engine.Find(first);
    if (!found) return R::Fail("no active object named \"" + first + "\"");
    std::string rest = selector.substr(slash + 1);
    // The first match at each level is final: if that child lacks the next name, a later sibling
    // of the same name is not tried. A trailing slash adds nothing, so "Row/" gives Row.
    while (!rest.empty()) {
      const auto next = rest.find('/');
      const std::string part = rest.substr(0, next);
      GameObject* child = nullptr;
      for (Transform* t : found->transform().children())
        if (t->gameObject().activeInHierarchy() && t->gameObject().name() == part) {
          child = &t->gameObject();
          break;
        }
      if (!child) return R::Fail("\"" + found->name() + "\" has no active child named \"" + part + "\"");
      found = child;
      rest = next == std::string::npos ? std::string() : rest.substr(next + 1);
    }
  } else {
    found = engine.Find(selector);
    if (!found) return R::Fail("no active object named \"" + selector + "\"");
  }
  return R::Ok(found);
}

}  // namespace orv
