/*
 * Builds a service's screen from its template, fills labels by name and hands the frame's input to
 * the screen. A template that does not load or a label that is not found is answered with null or
 * false, so the caller decides what follows.
 */
#include "platform/services/service_screen.h"

#include "platform/scene/engine.h"
#include "platform/scene/transform.h"
#include "platform/ui/graphic.h"

namespace orv {

namespace {
GameObject* FindDescendant(GameObject& o, std::string_view name) {
  for (Transform* child : o.transform().children()) {
    GameObject& c = child->gameObject();
    if (c.name() == name) return &c;
    if (GameObject* found = FindDescendant(c, name)) return found;
  }
  return nullptr;
}
}  // namespace

GameObject* InstantiateServiceScreen(Engine& engine, const char* resourcePath) {
  auto prefab = engine.assets().Load<Prefab>(resourcePath);
  if (!prefab.ok()) {
    engine.log().Error(std::string("Service screen \"") + resourcePath + "\" not shown: " + prefab.error());
    return nullptr;
  }
  return engine.Instantiate(*prefab.value(), {0, 0, 0});
}

bool SetChildText(GameObject& root, std::string_view name, std::string text) {
  GameObject* child = FindDescendant(root, name);
  // Only the first descendant of that name counts: without a Text on it the answer is false, even
  // if a later one has it.
  Text* label = child ? child->GetComponent<Text>() : nullptr;
  if (!label) return false;
  label->SetText(std::move(text));
  return true;
}

void TakeScreenControls(Engine& engine, const std::function<void()>& onBack) {
  InputState& input = engine.input();
  // Back must be read before ConsumeDown takes the frame's presses.
  if (input.GetDown(Control::Back)) onBack();
  input.ConsumeDown();
}

}  // namespace orv
