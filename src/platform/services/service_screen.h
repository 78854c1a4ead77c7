// What the local services' own screens (the games service's lists, the rewarded video) share: they are
// built from templates under assets/Resources/Prefabs/Services/, and while one shows it takes the
// frame's controls, as the topmost screen of a phone does.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/engine.h"

namespace orv {

// Builds the screen's template at the origin over the active scene; null when it does not build (logged).
GameObject* InstantiateServiceScreen(Engine& engine, const char* resourcePath);

// Sets the Text of the first descendant of `root` named `name` (depth first); false when there is none.
bool SetChildText(GameObject& root, std::string_view name, std::string text);

// Runs `onBack` when the back key went down this frame, then takes every press of the frame, so no
// component's Update hears it. Called before the frame's Updates.
void TakeScreenControls(Engine& engine, const std::function<void()>& onBack);

// A screen of `System`'s service that wakes adds itself to the system's open screens.
template <class System>
void AddOpenScreen(Component& screen) {
  if (auto* system = screen.engine().GetSystem<System>()) system->screens.Add(screen);
}

// The open screens of type T that `System` keeps, in the order they opened; without the system, those
// a walk of the loaded scenes finds.
template <class T, class System>
std::vector<T*> FindOpenScreens(Engine& engine) {
  auto* system = engine.GetSystem<System>();
  if (!system) return engine.FindObjectsOfType<T>();
  std::vector<T*> out;
  for (Component* c : system->screens.List())
    if (auto* screen = dynamic_cast<T*>(c)) out.push_back(screen);
  return out;
}

}  // namespace orv
