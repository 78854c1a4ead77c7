/*
 * Computes a mesh's bounds, culling radius and default section once its vertices are in place, and
 * gives it a new serial.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace orv {

namespace {
// Starts at 1, so 0 remains the serial of a mesh never finished.
std::atomic<std::uint64_t> nextMeshSerial{1};
}

void Mesh::Finish() {
  serial = nextMeshSerial++;
  if (vertices.empty()) {
    bounds = {};
    radius = 0;
    return;
  }
  float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY, r2 = 0;
  for (const Vertex& v : vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
    r2 = std::max(r2, v.position.Dot(v.position));
  }
  bounds = {minX, minY, maxX - minX, maxY - minY};
  radius = std::sqrt(r2);
  if (sections.empty() && !indices.empty()) {
    // A textured mesh is taken to need blending, as does one with any vertex alpha below 255.
    bool opaque = !texture;
    for (const Vertex& v : vertices) opaque = opaque && v.color.a == 255;
    sections.push_back({0, static_cast<int>(indices.size()), opaque});
  }
}

}  // namespace orv
