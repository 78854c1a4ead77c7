/*
 * Answers each request from a map and, on the first one for a path, loads the file and stores the
 * outcome before returning it. The path text itself is the key, so two spellings of one file are
 * loaded separately.
 */
#include "platform/render/asset_cache.h"

#include <filesystem>

namespace orv {

std::string AssetCache::FullPath(const std::string& relative) const {
  // An absolute path replaces the root here, as the / operator of std::filesystem defines.
  return (std::filesystem::path(root_) / relative).string();
}

LoadResult<std::shared_ptr<const Sprite>> AssetCache::GetSprite(const std::string& path) {
  auto it = sprites_.find(path);
  if (it == sprites_.end()) it = sprites_.emplace(path, Sprite::Load(FullPath(path))).first;
  return it->second;
}

LoadResult<std::shared_ptr<const Material>> AssetCache::GetMaterial(const std::string& resourcePath) {
  using R = LoadResult<std::shared_ptr<const Material>>;
  auto it = materials_.find(resourcePath);
  if (it == materials_.end()) {
    auto m = Material::Load(FullPath("Resources/" + resourcePath + ".json"));
    // Load gives a plain value, so it is moved into a shared const object that later requests
    // share.
    R r = m.ok() ? R::Ok(std::make_shared<const Material>(std::move(m.value))) : R::Fail(m.error);
    it = materials_.emplace(resourcePath, std::move(r)).first;
  }
  return it->second;
}

LoadResult<std::shared_ptr<const ParticleSystemDef>> AssetCache::GetParticles(const std::string& path) {
  using R = LoadResult<std::shared_ptr<const ParticleSystemDef>>;
  auto it = particles_.find(path);
  if (it == particles_.end()) {
    auto d = ParticleSystemDef::Load(FullPath(path));
    R r = d.ok() ? R::Ok(std::make_shared<const ParticleSystemDef>(std::move(d.value))) : R::Fail(d.error);
    it = particles_.emplace(path, std::move(r)).first;
  }
  return it->second;
}

}  // namespace orv
