#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.h"

namespace orv {

void DrawList::Clear() {
  items_.clear();
  screenCount_ = 0;
}

void DrawList::Add(const DrawItem& item) {
  if (item.mesh && !item.mesh->empty()) items_.push_back(item);
}

DrawList::ScreenItem& DrawList::NextScreenItem() {
  if (screenCount_ == screen_.size()) screen_.emplace_back();
  return screen_[screenCount_++];
}

void DrawList::AddScreenRect(const Rect& pixels, Color color) {
  ScreenItem& s = NextScreenItem();
  s.isText = false;
  s.rect = pixels;
  s.color = color;
}

void DrawList::AddScreenText(const Font& font, std::string_view text, Vec2 topLeft, int sizePx, Color color) {
  ScreenItem& s = NextScreenItem();
  s.isText = true;
  s.rect = {topLeft.x, topLeft.y, 0, 0};
  s.color = color;
  s.font = &font;
  s.text.assign(text);  // keeps the string's capacity from earlier frames
  s.sizePx = sizePx;
}

void DrawList::Flush(Renderer& renderer) {
  if (!batchIndices_.empty()) renderer.DrawTriangles(batchVerts_, batchIndices_, batchTexture_, batchBlend_);
  batchVerts_.clear();
  batchIndices_.clear();
}

void DrawList::Draw(Renderer& renderer, const CameraView& view, Color barColor) {
  order_.clear();
  for (std::uint32_t i = 0; i < items_.size(); ++i) order_.push_back({items_[i].sortingLayer, items_[i].orderInLayer, i});
  std::sort(order_.begin(), order_.end(), [](const Order& a, const Order& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.index < b.index;
  });

  const float ppu = view.PixelsPerUnit();
  const Vec2 cam = view.CameraPosition();
  const Vec2 vc = view.WorldToScreen(cam);
  const Rect world = view.VisibleWorld();
  culled_ = 0;
  batchVerts_.clear();
  batchIndices_.clear();
  batchTexture_ = nullptr;

  for (const Order& o : order_) {
    const DrawItem& item = items_[o.index];
    const Mesh& mesh = *item.mesh;
    const Transform2D& t = item.transform;
    const float sx = t.scale.x * (t.flipX ? -1.0f : 1.0f), sy = t.scale.y * (t.flipY ? -1.0f : 1.0f);
    const float reach = mesh.radius * std::max(std::fabs(sx), std::fabs(sy));
    if (t.position.x + reach < world.x || t.position.x - reach > world.x + world.width ||
        t.position.y + reach < world.y || t.position.y - reach > world.y + world.height) {
      ++culled_;
      continue;
    }
    // One affine map from mesh units straight to pixels: scale, rotate, place, project (y flips).
    const float rad = t.rotationDeg * kDegToRad, c = std::cos(rad), s = std::sin(rad);
    const float m00 = ppu * c * sx, m01 = -ppu * s * sy, m02 = vc.x + ppu * (t.position.x - cam.x);
    const float m10 = -ppu * s * sx, m11 = -ppu * c * sy, m12 = vc.y - ppu * (t.position.y - cam.y);
    const Material& material = item.material ? *item.material : Material::Default();
    const ColorTransform ct = material.TransformFor(item.color);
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
      const bool blend = !(sec.isOpaque && ct.KeepsOpaque());
      if (!batchIndices_.empty() && (texture != batchTexture_ || blend != batchBlend_)) {
        Flush(renderer);
        base = -1;
      }
      batchTexture_ = texture;
      batchBlend_ = blend;
      if (base < 0) {
        base = static_cast<int>(batchVerts_.size());
        batchVerts_.insert(batchVerts_.end(), itemVerts_.begin(), itemVerts_.end());
      }
      for (int i = sec.firstIndex; i < sec.firstIndex + sec.indexCount; ++i)
        batchIndices_.push_back(base + mesh.indices[i]);
    }
  }
  Flush(renderer);

  if (view.IsLetterboxed()) {
    const Rect& vp = view.Viewport();
    const float w = static_cast<float>(view.ScreenWidth()), h = static_cast<float>(view.ScreenHeight());
    renderer.FillRect({0, 0, w, vp.y}, barColor);
    renderer.FillRect({0, vp.y + vp.height, w, h - (vp.y + vp.height)}, barColor);
  }

  for (size_t i = 0; i < screenCount_; ++i) {
    const ScreenItem& s = screen_[i];
    if (s.isText)
      renderer.DrawText(*s.font, s.text, {s.rect.x, s.rect.y}, s.sizePx, s.color);
    else
      renderer.FillRect(s.rect, s.color);
  }
}

}  // namespace orv
