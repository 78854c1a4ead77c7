/*
 * Teaches the asset cache how to turn a path into a sprite, a material or a particle system. Each
 * loader builds a file path from the cache, calls the type's own Load, and returns either its
 * error or a shared pointer to the result.
 */
#include "platform/render/render_assets.h"

#include <filesystem>

#include "platform/render/material.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite.h"
#include "platform/scene/asset_cache.h"

namespace orv {

void RegisterRenderLoaders(AssetCache& assets) {
  assets.RegisterLoader<Sprite>([](AssetCache& cache, const std::string& path) -> Result<std::shared_ptr<Sprite>> {
    std::string relative = path;
    // "sprites/orb" becomes "sprites/orb.json", while "sprites/orb.json" stays as it is. A dot
    // inside the last part of the path already counts as an extension, so nothing is added then.
    if (std::filesystem::path(relative).extension().empty()) relative += ".json";
    // The full path anchors the image file of a PNG sprite, which sits beside its JSON.
    auto s = Sprite::Load((cache.root() / relative).string());
    if (!s.ok()) return Result<std::shared_ptr<Sprite>>::Fail(s.error());
    // The cast drops const but shares ownership with the loaded pointer, so no second sprite is
    // made.
    return Result<std::shared_ptr<Sprite>>::Ok(std::const_pointer_cast<Sprite>(s.value()));
  });
  assets.RegisterLoader<Material>([](AssetCache& cache, const std::string& path) -> Result<std::shared_ptr<Material>> {
    auto m = Material::Load(cache.ResourceFile(path).string());
    if (!m.ok()) return Result<std::shared_ptr<Material>>::Fail(m.error());
    return Result<std::shared_ptr<Material>>::Ok(std::make_shared<Material>(std::move(m.value())));
  });
  assets.RegisterLoader<ParticleSystemDef>(
      [](AssetCache& cache, const std::string& path) -> Result<std::shared_ptr<ParticleSystemDef>> {
        auto d = ParticleSystemDef::Load((cache.root() / path).string());
        if (!d.ok()) return Result<std::shared_ptr<ParticleSystemDef>>::Fail(d.error());
        return Result<std::shared_ptr<ParticleSystemDef>>::Ok(std::make_shared<ParticleSystemDef>(std::move(d.value())));
      });
}

}  // namespace orv
