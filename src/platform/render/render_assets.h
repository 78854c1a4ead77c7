// The render module's asset loaders on the engine's AssetCache: sprites by path below the assets
// folder ("sprites/orb.json", or "sprites/orb" with the extension left off), materials by resource path
// ("Materials/Shadow" is Resources/Materials/Shadow.json) and particle systems ("particles/spark.json").
// Loaded assets belong to the cache and stay loaded for its life.
#pragma once

namespace orv {

class AssetCache;

// Adds the loaders of Sprite, Material and ParticleSystemDef; registering twice replaces them.
void RegisterRenderLoaders(AssetCache& assets);

}  // namespace orv
