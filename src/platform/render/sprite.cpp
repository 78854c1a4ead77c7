/*
 * Turns a sprite description, read from JSON or built in code, into a finished mesh. Load and
 * Parse differ only in where the text comes from; both hand the root to FromRoot, which makes a
 * textured quad when there is an "image" key and otherwise reads the shapes and tessellates them
 * through Sprite::FromShapes. One JsonFields reader is passed all the way down and carries the
 * error, so steps that depend on a value test r.ok() first, and no sprite is made once a read has
 * failed.
 */
#include "platform/render/sprite.h"

#include <filesystem>

#include "platform/core/json_fields.h"
#include "platform/render/texture.h"

namespace orv {

namespace {

using Json = nlohmann::json;
using SpriteResult = Result<std::shared_ptr<const Sprite>>;

// A plain string is short for a solid fill: "#ff0000ff" gives the same as an object of type
// "solid" with that color. The angle, center and radius of a gradient may be left out; its two
// colours may not.
void ReadFill(JsonFields& r, const Json& v, const std::string& path, Fill& fill) {
  if (v.is_string()) {
    fill.kind = FillKind::Solid;
    r.AsColour(v, path, fill.color);
    return;
  }
  if (!v.is_object()) return r.Fail(path, "expected a colour or a gradient object");
  std::string type;
  r.String(v, path, "type", type, true);
  if (type == "solid") {
    fill.kind = FillKind::Solid;
    r.Colour(v, path, "color", fill.color, true);
  } else if (type == "linear") {
    fill.kind = FillKind::Linear;
    r.Colour(v, path, "from", fill.from, true);
    r.Colour(v, path, "to", fill.to, true);
    r.Float(v, path, "angle", fill.angleDeg);
  } else if (type == "radial") {
    fill.kind = FillKind::Radial;
    r.Colour(v, path, "inner", fill.inner, true);
    r.Colour(v, path, "outer", fill.outer, true);
    // Noted apart from the point itself, so a center given as [0, 0] can be told from none.
    fill.hasCenter = v.contains("center");
    r.Point(v, path, "center", fill.center);
    r.Float(v, path, "radius", fill.radius);
  } else if (r.ok()) {
    // Reached only when a type was read, so a missing one is not reported as unknown.
    r.Fail(JsonFields::Join(path, "type"), "unknown fill \"" + type + "\" (solid, linear or radial)");
  }
}

// After a failure `s` may be half filled; FromRoot then gives up the whole list.
void ReadShape(JsonFields& r, const Json& v, const std::string& path, ShapeDef& s) {
  if (!v.is_object()) return r.Fail(path, "expected a shape object");
  std::string type;
  r.String(v, path, "type", type, true);
  // Without this stop a missing type would run on into the unknown shape branch.
  if (!r.ok()) return;
  r.Point(v, path, "center", s.center);
  r.Float(v, path, "rotation", s.rotationDeg);
  if (type == "rect" || type == "roundedRect") {
    s.kind = type == "rect" ? ShapeKind::Rect : ShapeKind::RoundedRect;
    r.Point(v, path, "size", s.size, true);
    if (r.ok() && (s.size.x <= 0 || s.size.y <= 0)) return r.Fail(JsonFields::Join(path, "size"), "must be positive");
    if (s.kind == ShapeKind::RoundedRect) r.Float(v, path, "radius", s.cornerRadius, true);
  } else if (type == "circle") {
    s.kind = ShapeKind::Ellipse;
    float radius = 0;
    r.Float(v, path, "radius", radius, true);
    if (r.ok() && radius <= 0) return r.Fail(JsonFields::Join(path, "radius"), "must be positive");
    // A circle of radius 2 becomes an ellipse with radii {2, 2} and is tessellated as one.
    s.radii = {radius, radius};
  } else if (type == "ellipse") {
    s.kind = ShapeKind::Ellipse;
    r.Point(v, path, "radii", s.radii, true);
    if (r.ok() && (s.radii.x <= 0 || s.radii.y <= 0)) return r.Fail(JsonFields::Join(path, "radii"), "must be positive");
  } else if (type == "polygon") {
    s.kind = ShapeKind::Polygon;
    const std::string pp = JsonFields::Join(path, "points");
    auto it = v.find("points");
    if (it == v.end()) return r.Fail(pp, "missing");
    if (!it->is_array() || it->size() < 3) return r.Fail(pp, "expected at least 3 points [[x, y], ...]");
    for (size_t i = 0; i < it->size() && r.ok(); ++i) {
      Vec2 p;
      if (r.AsPoint((*it)[i], JsonFields::Index(pp, i), p)) s.points.push_back(p);
    }
  } else {
    return r.Fail(JsonFields::Join(path, "type"),
                  "unknown shape \"" + type + "\" (rect, roundedRect, circle, ellipse or polygon)");
  }
  if (!r.ok()) return;
  auto fill = v.find("fill");
  if (fill == v.end()) return r.Fail(JsonFields::Join(path, "fill"), "missing");
  ReadFill(r, *fill, JsonFields::Join(path, "fill"), s.fill);
  auto glow = v.find("glow");
  if (glow != v.end() && r.ok()) {
    const std::string gp = JsonFields::Join(path, "glow");
    if (!glow->is_object()) return r.Fail(gp, "expected {\"width\": w, \"color\": \"#rrggbbaa\"}");
    r.Float(*glow, gp, "width", s.glow.width, true);
    if (r.ok() && s.glow.width <= 0) return r.Fail(JsonFields::Join(gp, "width"), "must be positive");
    s.glow.hasColor = glow->contains("color");
    r.Colour(*glow, gp, "color", s.glow.color);
  }
}

SpriteResult ParseImageSprite(JsonFields& r, const Json& root, const std::string& file) {
  std::string image;
  float ppu = 100;
  Vec2 anchor{0.5f, 0.5f};
  r.String(root, "", "image", image, true);
  r.Float(root, "", "pixelsPerUnit", ppu);
  r.Point(root, "", "anchor", anchor);
  if (r.ok() && ppu <= 0) r.Fail("pixelsPerUnit", "must be positive");
  if (!r.ok()) return SpriteResult::Fail(r.Error());
  // Joined to the sprite file's folder: "art/orb.json" naming "orb.png" opens "art/orb.png".
  const std::string imagePath = (std::filesystem::path(file).parent_path() / image).string();
  auto tex = Texture::LoadFile(imagePath);
  if (!tex.ok()) return SpriteResult::Fail(file + ": image: " + tex.error());
  auto sprite = std::make_shared<Sprite>();
  sprite->path = file;
  // A 200 x 100 image at 100 pixels per unit is 2 x 1 units; the default anchor puts the pivot at
  // (1, 0.5), so the quad runs from (-1, -0.5) to (1, 0.5).
  const float w = tex.value()->Width() / ppu, h = tex.value()->Height() / ppu;
  sprite->pivot = {anchor.x * w, anchor.y * h};
  const Vec2 lo = -sprite->pivot;
  Mesh& m = sprite->mesh;
  const Rgba8 white{};
  // v runs against y: the lower edge takes v = 1 and the upper edge v = 0. Both triangles share
  // the diagonal from the first corner to the third.
  m.vertices = {{{lo.x, lo.y}, white, {0, 1}}, {{lo.x + w, lo.y}, white, {1, 1}},
                {{lo.x + w, lo.y + h}, white, {1, 0}}, {{lo.x, lo.y + h}, white, {0, 0}}};
  m.indices = {0, 1, 2, 0, 2, 3};
  bool opaque = true;
  const auto& px = tex.value()->Pixels().rgba;
  // Alpha is byte 3 of each four; the first one below 255 ends the scan and marks the whole quad
  // as not opaque.
  for (size_t i = 3; i < px.size() && opaque; i += 4) opaque = px[i] == 255;
  m.sections = {{0, 6, opaque}};
  m.texture = tex.value();
  m.Finish();
  return SpriteResult::Ok(std::move(sprite));
}

SpriteResult FromRoot(JsonFields& r, const Json& root, const std::string& path) {
  // An image wins: any shapes or pivot beside it are not read, as that form places its origin by
  // "anchor".
  if (root.contains("image")) return ParseImageSprite(r, root, path);
  Vec2 pivot;
  r.Point(root, "", "pivot", pivot);
  auto it = root.find("shapes");
  // The order matters: failing here makes r.ok() false, which keeps the next line and the loop
  // from dereferencing the end iterator.
  if (r.ok() && it == root.end()) r.Fail("shapes", "missing (or give \"image\" for a PNG sprite)");
  if (r.ok() && (!it->is_array() || it->empty())) r.Fail("shapes", "expected a non-empty list of shapes");
  std::vector<ShapeDef> shapes;
  for (size_t i = 0; r.ok() && i < it->size(); ++i) {
    ShapeDef s;
    ReadShape(r, (*it)[i], JsonFields::Index("shapes", i), s);
    shapes.push_back(std::move(s));
  }
  if (!r.ok()) return SpriteResult::Fail(r.Error());
  // Casting const away is allowed because FromShapes made the object non-const, and nothing else
  // holds it yet. The path is set here since FromShapes has no file to name.
  auto sprite = std::const_pointer_cast<Sprite>(Sprite::FromShapes(shapes, pivot));
  sprite->path = path;
  return SpriteResult::Ok(std::move(sprite));
}

}  // namespace

SpriteResult Sprite::Load(const std::string& path) {
  JsonFields r(path);
  Json root;
  if (!r.ParseFile(root)) return SpriteResult::Fail(r.Error());
  return FromRoot(r, root, path);
}

SpriteResult Sprite::Parse(std::string_view text, const std::string& path) {
  JsonFields r(path);
  Json root;
  if (!r.ParseText(text, root)) return SpriteResult::Fail(r.Error());
  return FromRoot(r, root, path);
}

std::shared_ptr<const Sprite> Sprite::FromShapes(const std::vector<ShapeDef>& shapes, Vec2 pivot) {
  auto sprite = std::make_shared<Sprite>();
  sprite->pivot = pivot;
  for (const ShapeDef& s : shapes) TessellateShape(s, sprite->mesh);
  // Moves the origin to the pivot once all shapes are in: with pivot (1, 2) a vertex at (3, 2)
  // ends at (2, 0). Finish follows, so it sees the final positions.
  for (Vertex& v : sprite->mesh.vertices) v.position -= pivot;
  sprite->mesh.Finish();
  return sprite;
}

}  // namespace orv
