// The world's gravity and which layers touch which: read from assets/settings/physics.json by
// AddPhysics, owned by the PhysicsWorld. Layers 0..15 map to Box2D category bits one to one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "platform/core/result.h"

namespace orv {

class AssetCache;

inline constexpr int kPhysicsLayerCount = 16;
inline constexpr uint32_t kAllLayers = 0xFFFF;

struct PhysicsSettings {
  Vec2 gravity{0, -9.81f};
  // masks[a] bit b set: layer a may touch layer b. Always symmetric; every pair touches by default.
  std::array<uint16_t, kPhysicsLayerCount> masks = DefaultMasks();
  // The layers' names ("Ground", "ShadowHero", ...); empty for a layer the file does not name.
  std::array<std::string, kPhysicsLayerCount> names{};

  bool Collides(int layerA, int layerB) const;
  // Changes one pair (both directions); layers outside 0..15 are ignored.
  void SetCollides(int layerA, int layerB, bool collides);
  // The layer called `name`, else -1. Code names the layers it means; only the file numbers them.
  int LayerNamed(std::string_view name) const;

  // {"gravity": [x, y], "layers": {"<layer>": {"name": "...", "collidesWith": [layers]}}}
  // A layer with no "collidesWith" touches every layer; a pair touches only when neither side's list
  // leaves the other out. Two layers may not share a name. Errors name the file and the field;
  // nothing is half-applied.
  static Result<PhysicsSettings> FromJson(const nlohmann::json& doc, const std::string& file);
  // The file is optional: when it is missing the defaults hold. A broken file is an error.
  static constexpr const char* kFile = "settings/physics.json";
  static Result<PhysicsSettings> Load(AssetCache& assets);

 private:
  static std::array<uint16_t, kPhysicsLayerCount> DefaultMasks() {
    std::array<uint16_t, kPhysicsLayerCount> m{};
    m.fill(0xFFFF);
    return m;
  }
};

}  // namespace orv
