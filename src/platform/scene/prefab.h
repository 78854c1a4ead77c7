// An object template: a JSON description under assets/Resources/ that Instantiate builds anew each
// time. Loaded through the AssetCache by resource path ("Prefabs/Heroes/Orvalen").
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/asset_cache.h"

namespace orv {

struct Prefab {
  std::string path;                          // resource path, without the extension
  std::string file;                          // file below the assets root, for error messages
  std::shared_ptr<const nlohmann::json> doc;  // the root object's description
};

// Registers the template loader on a cache.
void RegisterPrefabLoader(AssetCache& cache);

}  // namespace orv
