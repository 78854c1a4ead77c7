#include "app/scene_catalogue_check.h"

namespace orv {

void CheckSceneCatalogue(Engine& engine, const std::string& scene, const std::vector<GameObject*>& roots,
                         std::vector<std::string>& errors) {
  // No catalogue yet: the game's levels, menus and overlays add their required objects here.
}

}  // namespace orv
