/*
 * Collects a frame's world and screen items and turns them into renderer calls: world items sorted
 * by layer, then the letterbox bars, then screen items in the order added. Each mesh goes to
 * DrawMesh, which either has the renderer draw it from its cache or adds its triangles to a batch
 * that Flush sends. The batch outlives a DrawMesh call, so it must be flushed before anything is
 * drawn another way. Screen items hold pointers to their font or mesh, which must live until Draw
 * is done.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.h"

namespace orv {

void DrawList::Clear() {
  items_.clear();
  // Only the count is reset; the items stay so that their strings' memory is used again.
  screenCount_ = 0;
}

void DrawList::Add(const DrawItem& item) {
  if (item.mesh && !item.mesh->empty()) items_.push_back(item);
}

// A reused item still holds an earlier frame's values, so each caller must set every field that
// Draw reads for its kind.
DrawList::ScreenItem& DrawList::NextScreenItem() {
  if (screenCount_ == screen_.size()) screen_.emplace_back();
  return screen_[screenCount_++];
}

void DrawList::AddScreenRect(const Rect& pixels, Color color) {
  ScreenItem& s = NextScreenItem();
  s.kind = ScreenItem::Kind::Rect;
  s.rect = pixels;
  s.color = color;
}

void DrawList::AddScreenText(const Font& font, std::string_view text, Vec2 topLeft, int sizePx, Color color) {
  ScreenItem& s = NextScreenItem();
  s.kind = ScreenItem::Kind::Text;
  s.rect = {topLeft.x, topLeft.y, 0, 0};
  s.color = color;
  s.font = &font;
  s.text.assign(text);  // keeps the string's capacity from earlier frames
  s.sizePx = sizePx;
}

void DrawList::AddScreenMesh(const Mesh& mesh, Vec2 origin, Vec2 pixelsPerUnit, Color color) {
  if (mesh.empty()) return;
  ScreenItem& s = NextScreenItem();
  s.kind = ScreenItem::Kind::Mesh;
  // For a mesh the rect carries the origin and the scale, not a size; ScreenPlacement unpacks it.
  s.rect = {origin.x, origin.y, pixelsPerUnit.x, pixelsPerUnit.y};
  s.color = color;
  s.mesh = &mesh;
}

void DrawList::Flush(Renderer& renderer) {
  // The batch's texture and blend mode are left as they are, since DrawMesh compares them only
  // while indices are waiting.
  if (!batchIndices_.empty()) renderer.DrawTriangles(batchVerts_, batchIndices_, batchTexture_, batchBlend_);
  batchVerts_.clear();
  batchIndices_.clear();
}

namespace {

// How a cached mesh is drawn through `material` in `color`: a pure multiply is applied by the blit's
// colour modulation, so every colour of a sprite shares one texture; a shader that adds colour
// (shadow, flash) is rasterised with it.
void CachedColour(const ColorTransform& ct, ColorTransform& bake, Rgba8& modulate) {
  const bool multiplyOnly = ct.add[0] == 0 && ct.add[1] == 0 && ct.add[2] == 0;
  // Alpha is left to the modulation in both cases, so a fading sprite needs no new raster for each
  // step.
  modulate = {255, 255, 255, Rgba8::ToByte(ct.mul[3])};
  if (multiplyOnly) {
    modulate.r = Rgba8::ToByte(ct.mul[0]);
    modulate.g = Rgba8::ToByte(ct.mul[1]);
    modulate.b = Rgba8::ToByte(ct.mul[2]);
  } else {
    bake = ct;
    // Alpha is already in modulate; baked in as well, one half would come out as one quarter.
    bake.mul[3] = 1;
  }
}

}  // namespace

void DrawList::NoteMesh(Renderer& renderer, const Mesh& mesh, const Material* material, Color color,
                        const MeshPlacement& p) {
  const Material& m = material ? *material : Material::Default();
  ColorTransform bake;
  Rgba8 modulate;
  // Must split the colour just as DrawMesh does, so that what is rasterised ahead is what the
  // drawing then asks for.
  CachedColour(m.TransformFor(color), bake, modulate);
  renderer.NoteMesh(mesh, bake, modulate, p);
}

void DrawList::DrawMesh(Renderer& renderer, const Mesh& mesh, const Material* material, Color color,
                        const MeshPlacement& p) {
  const Material& m = material ? *material : Material::Default();
  const ColorTransform ct = m.TransformFor(color);
  if (isCached_) {
    ColorTransform bake;
    Rgba8 modulate;
    CachedColour(ct, bake, modulate);
    Flush(renderer);  // keeps the drawing order with any triangles batched before
    // When the renderer does not draw it from the cache, the mesh goes on through the triangle
    // path below.
    if (renderer.DrawMeshCached(mesh, bake, modulate, p)) return;
  }

  // One affine map from mesh units straight to pixels: scale, rotate, place (y flips).
  const float rad = p.rotationDeg * kDegToRad, c = std::cos(rad), s = std::sin(rad);
  const float sx = p.pixelsPerUnit.x, sy = p.pixelsPerUnit.y;
  // With a rotation of 90 degrees and 50 pixels per unit, the mesh point (1, 0) lands 50 pixels
  // above the origin: counter-clockwise, although screen y points down.
  const float m00 = c * sx, m01 = -s * sy, m02 = p.origin.x;
  const float m10 = -s * sx, m11 = -c * sy, m12 = p.origin.y;
  const bool identity = ct.IsIdentity();
  itemVerts_.resize(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vertex& v = mesh.vertices[i];
    Vertex& out = itemVerts_[i];
    out.position = {m00 * v.position.x + m01 * v.position.y + m02, m10 * v.position.x + m11 * v.position.y + m12};
    out.color = identity ? v.color : ct.Apply(v.color);
    out.uv = v.uv;
  }
  const Texture* texture = mesh.texture.get();
  int base = -1;  // where this item's vertices start in the batch, once copied
  for (const MeshSection& sec : mesh.sections) {
    // Blending is skipped only if the section is opaque and the colour transform keeps it so.
    const bool blend = !(sec.isOpaque && ct.KeepsOpaque());
    if (!batchIndices_.empty() && (texture != batchTexture_ || blend != batchBlend_)) {
      Flush(renderer);
      // The flush emptied the vertices too, so this mesh's own have to be copied again for its
      // remaining sections.
      base = -1;
    }
    batchTexture_ = texture;
    batchBlend_ = blend;
    if (base < 0) {
      base = static_cast<int>(batchVerts_.size());
      batchVerts_.insert(batchVerts_.end(), itemVerts_.begin(), itemVerts_.end());
    }
    // Mesh indices count from the mesh's first vertex: with base 8, index 2 becomes 10.
    for (int i = sec.firstIndex; i < sec.firstIndex + sec.indexCount; ++i) batchIndices_.push_back(base + mesh.indices[i]);
  }
}

void DrawList::Draw(Renderer& renderer, const CameraView& view, Color barColor) {
  order_.clear();
  for (std::uint32_t i = 0; i < items_.size(); ++i) order_.push_back({items_[i].sortingLayer, items_[i].orderInLayer, i});
  std::sort(order_.begin(), order_.end(), [](const Order& a, const Order& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    // std::sort does not keep equal items in order, so the index decides and ties are drawn in the
    // order added.
    return a.index < b.index;
  });

  culled_ = 0;
  batchVerts_.clear();
  batchIndices_.clear();
  batchTexture_ = nullptr;
  MeshPlacement p;
  // Every mesh not yet rasterised is rasterised first, all together, then the frame is drawn.
  if (isCached_) {
    // Items out of view are not noted, so no raster is made for them ahead of time.
    for (const Order& o : order_)
      if (Place(items_[o.index], view, p)) NoteMesh(renderer, *items_[o.index].mesh, items_[o.index].material, items_[o.index].color, p);
    for (size_t i = 0; i < screenCount_; ++i)
      if (screen_[i].kind == ScreenItem::Kind::Mesh) NoteMesh(renderer, *screen_[i].mesh, nullptr, screen_[i].color, ScreenPlacement(screen_[i]));
    renderer.BakeNotedMeshes();
  }

  for (const Order& o : order_) {
    const DrawItem& item = items_[o.index];
    if (!Place(item, view, p)) {
      ++culled_;
      continue;
    }
    DrawMesh(renderer, *item.mesh, item.material, item.color, p);
  }
  // The bars go straight to the renderer and must come after the world, to cover what spills out
  // of the viewport.
  Flush(renderer);

  if (view.IsLetterboxed()) {
    const Rect& vp = view.Viewport();
    const float w = static_cast<float>(view.ScreenWidth()), h = static_cast<float>(view.ScreenHeight());
    renderer.FillRect({0, 0, w, vp.y}, barColor);
    // On a 600 x 800 screen with the viewport at y 175 and 450 high, the bars cover rows 0 to 175
    // and 625 to 800.
    renderer.FillRect({0, vp.y + vp.height, w, h - (vp.y + vp.height)}, barColor);
  }

  for (size_t i = 0; i < screenCount_; ++i) {
    const ScreenItem& s = screen_[i];
    switch (s.kind) {
      case ScreenItem::Kind::Text:
        renderer.DrawText(*s.font, s.text, {s.rect.x, s.rect.y}, s.sizePx, s.color);
        break;
      case ScreenItem::Kind::Rect:
        renderer.FillRect(s.rect, s.color);
        break;
      case ScreenItem::Kind::Mesh:
        DrawMesh(renderer, *s.mesh, nullptr, s.color, ScreenPlacement(s));
        // The next item may be text or a rect, which bypasses the batch and would otherwise end up
        // under this mesh.
        Flush(renderer);
        break;
    }
  }
}

// Answers false, with p untouched, when the item cannot reach the visible world.
bool DrawList::Place(const DrawItem& item, const CameraView& view, MeshPlacement& p) {
  const float ppu = view.PixelsPerUnit();
  const Vec2 cam = view.CameraPosition();
  const Vec2 vc = view.WorldToScreen(cam);
  const Rect world = view.VisibleWorld();
  const Transform2D& t = item.transform;
  const float sx = t.scale.x * (t.flipX ? -1.0f : 1.0f), sy = t.scale.y * (t.flipY ? -1.0f : 1.0f);
  // The larger scale gives a circle that holds at any rotation: radius 1 scaled by (2, -3) reaches
  // 3 units. Flips only change signs, so they do not matter here.
  const float reach = item.mesh->radius * std::max(std::fabs(sx), std::fabs(sy));
  if (t.position.x + reach < world.x || t.position.x - reach > world.x + world.width ||
      t.position.y + reach < world.y || t.position.y - reach > world.y + world.height)
    return false;
  p.origin = {vc.x + ppu * (t.position.x - cam.x), vc.y - ppu * (t.position.y - cam.y)};
  p.rotationDeg = t.rotationDeg;
  // A flip stays in as a negative scale, which mirrors the mesh about its origin.
  p.pixelsPerUnit = {ppu * sx, ppu * sy};
  // The camera's scale alone, without the item's own.
  p.basePixelsPerUnit = ppu;
  return true;
}

MeshPlacement DrawList::ScreenPlacement(const ScreenItem& s) {
  // Rotation and basePixelsPerUnit keep their defaults for screen meshes.
  MeshPlacement p;
  p.origin = {s.rect.x, s.rect.y};
  p.pixelsPerUnit = {s.rect.width, s.rect.height};
  return p;
}

}  // namespace orv
