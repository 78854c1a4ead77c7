// Loads assets by path below the assets folder and keeps them: JSON documents, and any asset type a
// module registers a loader for (sprites, clips, materials, controllers, templates).
// Owned by the Engine; assets are shared (shared_ptr). An asset nothing else holds any more is dropped
// by DropUnused (the scene manager calls it when a single-mode load replaced the scenes), so a run
// through every world does not keep every world's music and art; it is loaded again when next asked for.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"

namespace orv {

class AssetCache;

// A typed asset field: its path as written in the data, and the loaded asset.
template <class T>
struct Asset {
  std::string path;
  std::shared_ptr<T> ptr;
  explicit operator bool() const { return static_cast<bool>(ptr); }
  T* operator->() const { return ptr.get(); }
  T& operator*() const { return *ptr; }
  T* get() const { return ptr.get(); }
};

class AssetCache {
 public:
  explicit AssetCache(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  // The file of an asset path: "Prefabs/Heroes/Orvalen" -> <root>/Resources/Prefabs/Heroes/Orvalen.json.
  std::filesystem::path ResourceFile(const std::string& resourcePath, const char* extension = ".json") const;

  // Empty when `relativePath` stays below the root (not empty, not absolute, no ".." part, no NUL);
  // otherwise why not. Every path read goes through it: asset paths come from scene and template data.
  static std::string CheckAssetPath(const std::string& relativePath);

  // Reads and parses a JSON file below the root (path relative to it); cached. Errors name the file.
  Result<std::shared_ptr<const nlohmann::json>> ReadJson(const std::string& relativePath);
  Result<std::string> ReadText(const std::string& relativePath) const;

  template <class T>
  using Loader = std::function<Result<std::shared_ptr<T>>(AssetCache&, const std::string& path)>;

  template <class T>
  void RegisterLoader(Loader<T> loader) {
    loaders_[std::type_index(typeid(T))] = [loader](AssetCache& cache, const std::string& path)
        -> Result<std::shared_ptr<void>> {
      auto r = loader(cache, path);
      if (!r.ok()) return Result<std::shared_ptr<void>>::Fail(r.error());
      return Result<std::shared_ptr<void>>::Ok(std::static_pointer_cast<void>(r.value()));
    };
  }
  template <class T>
  bool HasLoader() const {
    return loaders_.count(std::type_index(typeid(T))) > 0;
  }

  template <class T>
  Result<std::shared_ptr<T>> Load(const std::string& path) {
    const auto key = std::make_pair(std::type_index(typeid(T)), path);
    if (auto it = loaded_.find(key); it != loaded_.end())
      return Result<std::shared_ptr<T>>::Ok(std::static_pointer_cast<T>(it->second));
    if (auto e = CheckAssetPath(path); !e.empty())
      return Result<std::shared_ptr<T>>::Fail("\"" + path + "\": not a resource path (" + e + ")");
    auto l = loaders_.find(std::type_index(typeid(T)));
    if (l == loaders_.end()) return Result<std::shared_ptr<T>>::Fail("no loader for this kind of asset: " + path);
    auto r = l->second(*this, path);
    if (!r.ok()) return Result<std::shared_ptr<T>>::Fail(r.error());
    loaded_[key] = r.value();
    return Result<std::shared_ptr<T>>::Ok(std::static_pointer_cast<T>(r.value()));
  }
  // Forgets the assets and JSON documents only the cache still holds; answers how many went.
  int DropUnused();
  // Assets and JSON documents held now.
  size_t HeldCount() const { return loaded_.size() + json_.size(); }

  template <class T>
  Result<Asset<T>> LoadAsset(const std::string& path) {
    auto r = Load<T>(path);
    if (!r.ok()) return Result<Asset<T>>::Fail(r.error());
    return Result<Asset<T>>::Ok(Asset<T>{path, r.value()});
  }

 private:
  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<const nlohmann::json>> json_;
  std::map<std::type_index, std::function<Result<std::shared_ptr<void>>(AssetCache&, const std::string&)>> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> loaded_;
};

}  // namespace orv
