// Triangles ready to draw: vertices (position, colour, texture coordinate) and indices, in sections that
// say whether they need blending. Sprites own their mesh; draw lists and renderers only read it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/rgba8.h"

namespace orv {

class Texture;

// Laid out as SDL's own vertex, so a batch goes to the renderer without a copy.
struct Vertex {
  Vec2 position;       // world units in a mesh; pixels (y down) once handed to the renderer
  Rgba8 color;
  Vec2 uv;             // 0..1 across the texture; ignored without one
};

// A run of indices drawn the same way. Opaque runs skip blending, which the software renderer does
// far faster; each run keeps its place so a glow stays behind its body.
struct MeshSection {
  int firstIndex = 0;
  int indexCount = 0;
  bool isOpaque = false;
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  std::vector<MeshSection> sections;
  std::shared_ptr<const Texture> texture;  // none for vector shapes
  Rect bounds;                             // of the vertices, local units
  float radius = 0;                        // largest distance of a vertex from the origin, for culling
  // Names this content for the renderer's cache of rasterised meshes; renewed by every Finish, so a
  // mesh changed after drawing must be finished again.
  std::uint64_t serial = 0;

  bool empty() const { return indices.empty(); }
  // Recomputes bounds, radius, the serial and, for a mesh built without sections, one section per blend need.
  void Finish();
};

}  // namespace orv
