// A sprite: vector shapes or a PNG image, tessellated once into a mesh whose origin is the pivot.
// Loaded from assets/sprites/<name>.json (format in docs/render.md); shared read-only by every
// renderer that draws it, owned by the SpriteLibrary that loaded it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/render/mesh.h"
#include "platform/render/shape.h"

namespace orv {

struct Sprite {
  std::string path;  // the file it came from
  Vec2 pivot;        // in the art's own units: the point that sits on the transform's position
  Mesh mesh;         // in world units about the pivot

  // Parses a sprite file. Bitmap paths inside are relative to the file's folder.
  static Result<std::shared_ptr<const Sprite>> Load(const std::string& path);
  // The same from text already read; `path` names it in errors and anchors image paths.
  static Result<std::shared_ptr<const Sprite>> Parse(std::string_view text, const std::string& path);
  // A sprite from shapes made in code (tests, generated art).
  static std::shared_ptr<const Sprite> FromShapes(const std::vector<ShapeDef>& shapes, Vec2 pivot = {});
};

}  // namespace orv
