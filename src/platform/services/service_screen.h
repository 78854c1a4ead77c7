// What the local services' own screens (the games service's lists, the rewarded video) share: they are
// built from templates under assets/Resources/Prefabs/Services/, and while one shows it takes the
// frame's controls, as the topmost screen of a phone does.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orv {

class Engine;
class GameObject;

// Builds the screen's template at the origin over the active scene; null when it does not build (logged).
GameObject* InstantiateServiceScreen(Engine& engine, const char* resourcePath);

// Sets the Text of the first descendant of `root` named `name` (depth first); false when there is none.
bool SetChildText(GameObject& root, std::string_view name, std::string text);

// Runs `onBack` when the back key went down this frame, then takes every press of the frame, so no
// component's Update hears it. Called before the frame's Updates.
void TakeScreenControls(Engine& engine, const std::function<void()>& onBack);

}  // namespace orv
