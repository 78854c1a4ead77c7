// The per-level part of `orvalen validate`: whether a scene holds the objects, tags and components
// that the game looks up by name in it (the scene catalogue). The game fills this in as its levels
// land; the engine-level checks (the file loads, every field reads) happen before it is called.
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
