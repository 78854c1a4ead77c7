// Vector shapes as sprites describe them (sprite-local world units, y up) and their tessellation into
// a mesh. Done once when a sprite loads; drawing only transforms the result.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace orv {

enum class ShapeKind { Rect, RoundedRect, Ellipse, Polygon };
enum class FillKind { Solid, Linear, Radial };

struct Fill {
  FillKind kind = FillKind::Solid;
  Color color = Color::White();                      // solid
  Color from = Color::White(), to = Color::White();  // linear: `from` at the start of the direction
  float angleDeg = 0;                                // linear: 0 runs left to right, 90 bottom to top
  Color inner = Color::White(), outer = Color::White();  // radial: centre, and edge at `radius`
  bool hasCenter = false;
  Vec2 center;        // radial centre; the shape's centre unless given
  float radius = 0;   // radial extent; the farthest outline point from the centre when 0
};

// A soft halo around the outline: `color` at the edge fading to transparent `width` units out.
struct Glow {
  float width = 0;
  bool hasColor = false;
  Color color = Color::White();  // the fill's colour unless given
};

struct ShapeDef {
  ShapeKind kind = ShapeKind::Rect;
  Vec2 center;                 // rect, rounded rect, ellipse
  Vec2 size{1, 1};             // rect, rounded rect: full width and height
  float cornerRadius = 0;      // rounded rect
  Vec2 radii{0.5f, 0.5f};      // ellipse (a circle has both equal)
  float rotationDeg = 0;       // about `center`, counter-clockwise
  std::vector<Vec2> points;    // polygon, any winding, may be concave, must not cross itself
  Fill fill;
  Glow glow;
};

// Appends the shape's glow (if any) and then its body to `mesh`, each as its own section.
void TessellateShape(const ShapeDef& shape, Mesh& mesh);

// A soft round dot of radius 1 (opaque centre fading to clear at the rim), white: what particles draw.
Mesh MakeSoftDot(int segments = 16);

}  // namespace orv
