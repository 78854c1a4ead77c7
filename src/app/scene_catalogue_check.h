// The scene-catalogue part of `orvalen validate`: whether a scene holds the objects and components the
// game looks up in it — each level, the start scene, the menu and each overlay by its own list. The
// engine-level checks (the file loads, every field reads) happen before it is called.
#pragma once

#include <string>
#include <vector>

namespace orv {

class Engine;
class GameObject;

// `roots` are the scene's root objects, built but not attached (no hook has run). Appends one line
// per missing or wrong thing to `errors`.
void CheckSceneCatalogue(Engine& engine, const std::string& scene, const std::vector<GameObject*>& roots,
                         std::vector<std::string>& errors);

}  // namespace orv
