// Draws a sprite at its object's transform: colour, mirroring, a material and a place in the sorting
// layers. The RenderSystem reads it each drawn frame; the sprite and material are shared assets.
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/core/result.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/scene/asset_cache.h"
#include "platform/scene/component.h"

namespace orv {

class SpriteRenderer : public Component {
 public:
  Asset<Sprite> sprite;            // nothing is drawn without one
  Color color = Color::White();    // multiplies the sprite's colours, through the material
  bool flipX = false, flipY = false;  // mirror about the pivot
  Asset<Material> material;        // none: Sprites/Default
  std::string sortingLayerName = "Default";  // a name of assets/settings/render.json
  int sortingOrder = 0;            // higher draws in front within the layer

  // The material drawn with; null means Sprites/Default. Shared: changing it changes every renderer
  // that holds it, so make a new one (Material::FromShader) to change one renderer alone.
  const std::shared_ptr<Material>& sharedMaterial() const { return material.ptr; }
  // Swaps the material for one made in code (null goes back to Sprites/Default).
  void SetMaterial(std::shared_ptr<Material> m);
  // Swaps to a material asset by resource path ("Materials/Shadow"); on failure nothing changes.
  Status SetMaterial(const std::string& resourcePath);
  // Shows the sprite at `path` ("sprites/orb.json"); on failure nothing changes.
  Status SetSprite(const std::string& path);
};

}  // namespace orv
