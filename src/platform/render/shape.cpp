/*
 * Turns a shape description into coloured triangles appended to a Mesh. TessellateShape first gets
 * a counter-clockwise outline, then builds a Shader that measures its gradient against that
 * outline, and each vertex takes its colour from the Shader or, in a glow, from one fading colour.
 * A glow goes in as its own section ahead of the fill; polygons are filled by ear clipping and the
 * other kinds by a fan round their centre. A section's index range and opacity are settled by
 * EndSection, so vertices and indices must be added between it and BeginSection. MakeSoftDot sends
 * an outline of its own through the same fan.
 */
#include "platform/render/shape.h"

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: positive for a counter-clockwise outline with y up, negative for a clockwise one.
// An empty outline gives 0, as the loop never runs.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += Cross(p[j], p[i]);
  return a / 2;
}

// Enough segments to look round at the game's ~100 pixels a unit, and no more: every triangle costs the
// software renderer about a microsecond before it fills a pixel.
int ArcSegments(float radius, int lo, int hi, float perUnit) {
  // `lo` is the base as well as the floor: a corner radius of 0.5 with (3, 12, 16) gives 3 + 8 =
  // 11 segments, and a radius of 1 gives 19, cut to 12.
  return std::clamp(static_cast<int>(lo + radius * perUnit), lo, hi);
}

// Counter-clockwise outline of a shape, in local units.
std::vector<Vec2> Outline(const ShapeDef& s) {
  std::vector<Vec2> out;
  const Vec2 h = s.size * 0.5f;
  switch (s.kind) {
    case ShapeKind::Rect:
      out = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
      break;
    case ShapeKind::RoundedRect: {
      // A radius beyond the shorter half side would make the corner centres cross over, so it
      // stops there.
      const float r = std::clamp(s.cornerRadius, 0.0f, std::min(h.x, h.y));
      const int n = ArcSegments(r, 3, 12, 16);
      const Vec2 corners[4] = {{h.x - r, -h.y + r}, {h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}};
      for (int c = 0; c < 4; ++c) {
        // Corners run from bottom right counter-clockwise, each arc starting at the angle where
        // the last one ended. Both ends of an arc are emitted, so the straight sides are simply
        // the gaps between arcs.
        const float start = -90.0f + 90.0f * c;
        for (int i = 0; i <= n; ++i) {
          const float a = (start + 90.0f * i / n) * kDegToRad;
          out.push_back(corners[c] + Vec2{std::cos(a) * r, std::sin(a) * r});
        }
      }
      break;
    }
    case ShapeKind::Ellipse: {
      const int n = ArcSegments(std::max(s.radii.x, s.radii.y), 12, 64, 24);
      for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * i / n;
        out.push_back({std::cos(a) * s.radii.x, std::sin(a) * s.radii.y});
      }
      break;
    }
    case ShapeKind::Polygon:
      out = s.points;
      // EarClip takes left turns as convex and AddGlow takes the right of an edge as outside, so a
      // clockwise polygon has to be turned round.
      if (SignedArea(out) < 0) std::reverse(out.begin(), out.end());
      return out;  // polygon points are already in sprite space
  }
  for (Vec2& p : out) p = Rotate(p, s.rotationDeg) + s.center;
  return out;
}

// Keeps a reference to the fill, which must outlive it.
struct Shader {
  const Fill& fill;
  Vec2 dir;
  float minProj = 0, span = 1;
  Vec2 center;
  float radius = 1;

  Shader(const Fill& f, const std::vector<Vec2>& outline, Vec2 shapeCenter) : fill(f) {
    dir = {std::cos(f.angleDeg * kDegToRad), std::sin(f.angleDeg * kDegToRad)};
    float lo = 1e30f, hi = -1e30f;
    for (Vec2 p : outline) {
      lo = std::min(lo, p.Dot(dir));
      hi = std::max(hi, p.Dot(dir));
    }
    // A linear fill spans exactly the outline's extent along `dir`: for x from -1 to 1 at angle 0,
    // minProj is -1 and span 2, so x = 0 is halfway. An extent of nearly nothing uses 1 to avoid
    // dividing by zero.
    minProj = lo;
    span = hi - lo > 1e-6f ? hi - lo : 1;
    center = f.hasCenter ? f.center : shapeCenter;
    radius = f.radius;
    // With no radius given, the outer colour is reached at the outline point farthest from the
    // centre.
    if (radius <= 0) {
      for (Vec2 p : outline) radius = std::max(radius, (p - center).Length());
      if (radius <= 0) radius = 1;
    }
  }

  Color At(Vec2 p) const {
    switch (fill.kind) {
      case FillKind::Solid: return fill.color;
      case FillKind::Linear: return Lerp(fill.from, fill.to, Clamp01((p.Dot(dir) - minProj) / span));
      case FillKind::Radial: return Lerp(fill.inner, fill.outer, Clamp01((p - center).Length() / radius));
    }
    return fill.color;
  }
};

// A polygon's points never had `center` applied, so the middle of their bounding box is used. The
// outline must not be empty.
Vec2 CenterOf(const ShapeDef& s, const std::vector<Vec2>& outline) {
  if (s.kind != ShapeKind::Polygon) return s.center;
  Vec2 lo = outline[0], hi = outline[0];
  for (Vec2 p : outline) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return (lo + hi) * 0.5f;
}

// Expects a counter-clockwise triangle; points on an edge count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; indices into `poly`. Falls back to a fan when
// the outline is not simple (it then draws as well as it can rather than not at all).
std::vector<int> EarClip(const std::vector<Vec2>& poly) {
  std::vector<int> tris, idx(poly.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
  size_t guard = 0;
  while (idx.size() > 3 && guard++ < poly.size() * poly.size()) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      const int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      const Vec2 a = poly[ia], b = poly[ib], c = poly[ic];
      if (Cross(b - a, c - b) <= 0) continue;  // reflex or flat
      // Only the three corner indices are exempt, so another vertex at the same position as a
      // corner also blocks the ear.
      bool empty = true;
      for (int j : idx)
        if (j != ia && j != ib && j != ic && InTriangle(poly[j], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      tris.insert(tris.end(), {ia, ib, ic});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      // The erase shifted the indices after it, so the search starts again from the first vertex.
      break;
    }
    if (!clipped) break;
  }
  if (idx.size() == 3) {
    tris.insert(tris.end(), {idx[0], idx[1], idx[2]});
  } else {
    // No ear was left to clip: fan what remains. Either way n points give n - 2 triangles.
    for (size_t i = 1; i + 1 < idx.size(); ++i) tris.insert(tris.end(), {idx[0], idx[i], idx[i + 1]});
  }
  return tris;
}

void AddVertex(Mesh& m, Vec2 p, Color c) { m.vertices.push_back({p, Rgba8::From(c), {}}); }

void BeginSection(Mesh& m) { m.sections.push_back({static_cast<int>(m.indices.size()), 0, true}); }

// `firstVertex` must be the vertex count when the section began. One vertex whose alpha rounds
// below 255 makes the whole section not opaque, and a section without triangles is removed.
void EndSection(Mesh& m, int firstVertex) {
  MeshSection& s = m.sections.back();
  s.indexCount = static_cast<int>(m.indices.size()) - s.firstIndex;
  for (size_t i = firstVertex; i < m.vertices.size(); ++i) s.isOpaque = s.isOpaque && m.vertices[i].color.a == 255;
  if (s.indexCount == 0) m.sections.pop_back();
}

// Vertices are the centre, then `rings` scaled copies of the outline, ring r starting at base + 1
// + (r - 1) * n. Extra rings sample the shader between centre and edge: 36 points and 4 rings make
// 145 vertices and 252 triangles. Each outline point must be visible from the centre, or triangles
// overlap.
void FillConvex(Mesh& m, const std::vector<Vec2>& outline, Vec2 center, const Shader& shader, int rings) {
  const int base = static_cast<int>(m.vertices.size());
  const int n = static_cast<int>(outline.size());
  AddVertex(m, center, shader.At(center));
  for (int r = 1; r <= rings; ++r) {
    const float f = static_cast<float>(r) / rings;
    for (Vec2 p : outline) {
      const Vec2 q = center + (p - center) * f;
      AddVertex(m, q, shader.At(q));
    }
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    m.indices.insert(m.indices.end(), {base, base + 1 + i, base + 1 + j});
  }
  for (int r = 1; r < rings; ++r) {
    const int inner = base + 1 + (r - 1) * n, outer = base + 1 + r * n;
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      m.indices.insert(m.indices.end(), {inner + i, outer + i, outer + j, inner + i, outer + j, inner + j});
    }
  }
}

void FillPolygon(Mesh& m, const std::vector<Vec2>& outline, const Shader& shader, int subdivisions) {
  std::vector<Vec2> pts = outline;
  std::vector<int> tris = EarClip(outline);
  // Radial colours are not linear across a triangle: split each into 4 until they are small enough.
  for (int s = 0; s < subdivisions; ++s) {
    std::vector<int> next;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      const int a = tris[t], b = tris[t + 1], c = tris[t + 2];
      // Each triangle adds its own three midpoints, so neighbours repeat those on a shared edge,
      // at equal positions and colours. A square goes from 4 points and 2 triangles to 10 and 8.
      const int ab = static_cast<int>(pts.size());
      pts.push_back((pts[a] + pts[b]) * 0.5f);
      pts.push_back((pts[b] + pts[c]) * 0.5f);
      pts.push_back((pts[c] + pts[a]) * 0.5f);
      const int bc = ab + 1, ca = ab + 2;
      next.insert(next.end(), {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca});
    }
    tris.swap(next);
  }
  const int base = static_cast<int>(m.vertices.size());
  for (Vec2 p : pts) AddVertex(m, p, shader.At(p));
  for (int i : tris) m.indices.push_back(base + i);
}

void AddGlow(Mesh& m, const std::vector<Vec2>& outline, const Glow& glow, Color color) {
  const int n = static_cast<int>(outline.size());
  // Outward normal of each outline vertex: the mitred average of its two edges' normals.
  std::vector<Vec2> normal(n);
  for (int i = 0; i < n; ++i) {
    const Vec2 prev = outline[(i + n - 1) % n], cur = outline[i], next = outline[(i + 1) % n];
    Vec2 e0 = cur - prev, e1 = next - cur;
    const float l0 = e0.Length(), l1 = e1.Length();
    e0 = l0 > 1e-6f ? e0 / l0 : e1;
    e1 = l1 > 1e-6f ? e1 / l1 : e0;
    // The outline is counter-clockwise, so an edge turned clockwise faces out: a bottom edge (1,
    // 0) gives (0, -1).
    const Vec2 n0{e0.y, -e0.x}, n1{e1.y, -e1.x};
    Vec2 avg = n0 + n1;
    const float len = avg.Length();
    avg = len > 1e-6f ? avg / len : n0;
    // Dividing by the cosine of the half angle keeps the glow equally wide along both edges: at a
    // square corner the normal grows to about 1.41. The floor of 0.35 limits a sharp spike to
    // about 2.86 widths.
    const float cosHalf = std::max(0.35f, avg.Dot(n0));
    normal[i] = avg / cosHalf;
  }
  constexpr int kSteps = 3;  // alpha falls off as (1 - t)^2 over these rings
  const int base = static_cast<int>(m.vertices.size());
  // Ring 0 lies on the outline itself; the alpha factors outward are 1, 4/9, 1/9 and 0.
  for (int s = 0; s <= kSteps; ++s) {
    const float t = static_cast<float>(s) / kSteps;
    Color c = color;
    c.a *= (1 - t) * (1 - t);
    for (int i = 0; i < n; ++i) AddVertex(m, outline[i] + normal[i] * (glow.width * t), c);
  }
  for (int s = 0; s < kSteps; ++s) {
    const int inner = base + s * n, outer = base + (s + 1) * n;
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      m.indices.insert(m.indices.end(), {inner + i, outer + i, outer + j, inner + i, outer + j, inner + j});
    }
  }
}

}  // namespace

// Appends to whatever the mesh already holds and does not call Finish. An outline of fewer than
// three points adds nothing.
void TessellateShape(const ShapeDef& shape, Mesh& mesh) {
  const std::vector<Vec2> outline = Outline(shape);
  if (outline.size() < 3) return;
  const Vec2 center = CenterOf(shape, outline);
  const Shader shader(shape.fill, outline, center);

  if (shape.glow.width > 0) {
    Color c = shape.glow.color;
    if (!shape.glow.hasColor) {
      c = shape.fill.kind == FillKind::Solid ? shape.fill.color
          : shape.fill.kind == FillKind::Linear ? shape.fill.from : shape.fill.inner;
    }
    const int first = static_cast<int>(mesh.vertices.size());
    BeginSection(mesh);
    AddGlow(mesh, outline, shape.glow, c);
    EndSection(mesh, first);
  }

  const int first = static_cast<int>(mesh.vertices.size());
  BeginSection(mesh);
  const bool radial = shape.fill.kind == FillKind::Radial;
  // A polygon may be concave, which a fan from the centre would fill wrongly.
  if (shape.kind == ShapeKind::Polygon)
    FillPolygon(mesh, outline, shader, radial ? 1 : 0);
  else
    FillConvex(mesh, outline, center, shader, radial ? 4 : 1);
  EndSection(mesh, first);
}

// A white dot of radius 1 about the origin; 8 segments make 25 vertices and 40 triangles.
Mesh MakeSoftDot(int segments) {
  Mesh m;
  ShapeDef dot;
  dot.kind = ShapeKind::Ellipse;
  dot.radii = {1, 1};
  dot.fill.kind = FillKind::Radial;
  dot.fill.inner = Color::White();
  dot.fill.outer = {1, 1, 1, 0};
  // A dot is small on screen: a coarse fan with a few rings looks as soft and costs far less.
  std::vector<Vec2> outline;
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * i / segments;
    outline.push_back({std::cos(a), std::sin(a)});
  }
  const Shader shader(dot.fill, outline, {});
  BeginSection(m);
  FillConvex(m, outline, {}, shader, 3);
  EndSection(m, 0);
  m.Finish();
  return m;
}

}  // namespace orv
