/*
 * Teaches an AssetCache to load a Prefab by resource path, parsing its JSON without building any
 * objects.
 */
#include "platform/scene/prefab.h"

namespace orv {

void RegisterPrefabLoader(AssetCache& cache) {
  cache.RegisterLoader<Prefab>([](AssetCache& c, const std::string& path) -> Result<std::shared_ptr<Prefab>> {
    // The empty test comes first because front() needs a character. "Prefabs/Door" becomes
    // "Resources/Prefabs/Door.json"; a path with ".." anywhere in it is refused.
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/')
      return Result<std::shared_ptr<Prefab>>::Fail("template \"" + path + "\": not a resource path");
    const std::string file = "Resources/" + path + ".json";
    auto doc = c.ReadJson(file);
    if (!doc.ok()) return Result<std::shared_ptr<Prefab>>::Fail("missing template \"" + path + "\" (" + doc.error() + ")");
    if (!doc.value()->is_object()) return Result<std::shared_ptr<Prefab>>::Fail(file + ": a template is one object");
    auto p = std::make_shared<Prefab>();
    p->path = path;
    p->file = file;
    p->doc = doc.value();
    return Result<std::shared_ptr<Prefab>>::Ok(p);
  });
}

}  // namespace orv
