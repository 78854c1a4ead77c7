// Loads render assets by path relative to the assets root and keeps them for the rest of the run:
// sprites ("sprites/orb.json"), materials by resource path ("Materials/Shadow" is
// Resources/Materials/Shadow.json) and particle systems ("particles/essence.json"). Owned by the
// engine; what it hands out stays valid as long as the cache lives.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/load_result.h"
#include "platform/render/material.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite.h"

namespace orv {

class AssetCache {
 public:
  explicit AssetCache(std::string assetsRoot) : root_(std::move(assetsRoot)) {}

  const std::string& Root() const { return root_; }
  std::string FullPath(const std::string& relative) const;

  // Failures are kept too, so a broken file is read and reported once, not every frame.
  LoadResult<std::shared_ptr<const Sprite>> GetSprite(const std::string& path);
  LoadResult<std::shared_ptr<const Material>> GetMaterial(const std::string& resourcePath);
  LoadResult<std::shared_ptr<const ParticleSystemDef>> GetParticles(const std::string& path);

 private:
  template <class T>
  using Cache = std::unordered_map<std::string, LoadResult<std::shared_ptr<const T>>>;

  std::string root_;
  Cache<Sprite> sprites_;
  Cache<Material> materials_;
  Cache<ParticleSystemDef> particles_;
};

}  // namespace orv
