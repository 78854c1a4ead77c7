// What one frame draws: world items (a mesh placed by a 2D transform, tinted, through a material,
// in a sorting layer) and screen items for UI (rectangles, text) that go on top. Filled each frame
// by the sprite renderers, particle systems and canvases, then drawn once through a CameraView.
//
// Items only point at their mesh, material and font: those must live until Draw returns.
// The list keeps its storage between frames, so a steady scene allocates nothing per frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/camera_view.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace orv {

class Font;

struct Transform2D {
  Vec2 position;
  float rotationDeg = 0;  // counter-clockwise
  Vec2 scale{1, 1};
  bool flipX = false, flipY = false;  // mirror about the pivot, as a sprite renderer's flip does
};

struct DrawItem {
  const Mesh* mesh = nullptr;
  Transform2D transform;
  Color color = Color::White();
  const Material* material = nullptr;  // Sprites/Default when none
  int sortingLayer = 0;                // index in SortingLayers, back to front
  int orderInLayer = 0;                // back to front within the layer
};

class DrawList {
 public:
  void Clear();
  // Drawn back to front by sorting layer, then order in layer, then the order they were added.
  void Add(const DrawItem& item);
  // Screen items, in pixels ((x, y) the top-left), drawn after every world item in the order added.
  void AddScreenRect(const Rect& pixels, Color color);
  void AddScreenText(const Font& font, std::string_view text, Vec2 topLeft, int sizePx, Color color);
  // A mesh on the screen: its origin at `origin` (pixels), `pixelsPerUnit` pixels per mesh unit on
  // each axis (mesh y up, so a positive y scale keeps it upright). Used for panels and UI sprites.
  void AddScreenMesh(const Mesh& mesh, Vec2 origin, Vec2 pixelsPerUnit, Color color);

  // On (the default), each mesh is rasterised once into a texture per scale and drawn as a quad;
  // off, every frame draws every triangle (slower in software; kept to measure and compare).
  void SetCachedDrawing(bool cached) { isCached_ = cached; }

  // Draws the world through `view` (bars over the letterbox area in `barColor`), then the screen
  // items. Does not begin or end the frame.
  void Draw(Renderer& renderer, const CameraView& view, Color barColor = Color::Black());

  size_t WorldCount() const { return items_.size(); }
  // Items skipped in the last Draw because they were wholly outside the view.
  int CulledLastDraw() const { return culled_; }

 private:
  struct ScreenItem {
    enum class Kind { Rect, Text, Mesh } kind = Kind::Rect;
    Rect rect;          // rect: the area; text: (x, y) the top-left; mesh: (x, y) the origin, (w, h) the scale
    Color color;
    const Font* font = nullptr;
    std::string text;
    int sizePx = 0;
    const Mesh* mesh = nullptr;
  };
  struct Order {
    int layer, order;
    std::uint32_t index;
  };

  void Flush(Renderer& renderer);
  // Where a world item lands through `view`; false when it is wholly outside the view.
  static bool Place(const DrawItem& item, const CameraView& view, MeshPlacement& placement);
  static MeshPlacement ScreenPlacement(const ScreenItem& item);
  // Tells the renderer of a mesh the frame draws, so all it has not rasterised are rasterised together.
  static void NoteMesh(Renderer& renderer, const Mesh& mesh, const Material* material, Color color,
                       const MeshPlacement& placement);
  // Draws one mesh: through the renderer's texture cache when on and possible, else as triangles
  // at its placement, batched with the neighbouring triangles.
  void DrawMesh(Renderer& renderer, const Mesh& mesh, const Material* material, Color color,
                const MeshPlacement& placement);
  ScreenItem& NextScreenItem();

  std::vector<DrawItem> items_;
  std::vector<ScreenItem> screen_;  // reused; only the first screenCount_ are live
  size_t screenCount_ = 0;
  std::vector<Order> order_;
  std::vector<Vertex> itemVerts_, batchVerts_;
  std::vector<int> batchIndices_;
  const Texture* batchTexture_ = nullptr;
  bool batchBlend_ = false;
  int culled_ = 0;
  bool isCached_ = true;
};

}  // namespace orv
