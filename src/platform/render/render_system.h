// Draws the frame (step 6): the SpriteRenderers and ParticleSystems of the active scenes through the main
// camera, then what the UI canvases show. Owned by the Engine (added by RegisterRender).
//
// Drawing happens only when there is somewhere to draw: a window renderer lent by the front end
// (UseRenderer), or an off-screen one asked for by a screenshot (CaptureNextFrame). A headless run
// with neither draws nothing and stays fast.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/core/result.h"
#include "platform/render/draw_list.h"
#include "platform/render/font.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/sorting_layers.h"
#include "platform/scene/engine_system.h"

namespace orv {

class Engine;

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  // Window mode: every frame is drawn into `renderer`, which the front end owns and keeps alive until
  // it calls UseRenderer(nullptr) or the engine goes. Null stops drawing.
  void UseRenderer(Renderer* renderer);
  // Headless: the next frame is drawn into an off-screen renderer of the engine's screen size (made
  // here, or remade when the size changed). Fails when it cannot be made.
  Status CaptureNextFrame();
  // Where the last frame was drawn; null when none was.
  Renderer* lastRenderer() const { return lastRenderer_; }
  int framesDrawn() const { return framesDrawn_; }

  void OnDraw() override;
  // Draws the scenes as they are now into `renderer`: a whole frame, begun and ended here.
  void Draw(Renderer& renderer);

  const SortingLayers& sortingLayers() const { return layers_; }
  DrawList& drawList() { return list_; }

 private:
  int LayerIndex(const std::string& name);
  void AddWorldItems();
  void AddUIItems();
  const Mesh& RoundedRect(float width, float height, float radius);
  const Font* FontFor(bool bold);
  // `text` laid out as Font::LayOut does, kept while drawn: shaping and measuring every label each
  // frame cost more than a twentieth of the menu's frame.
  const TextLayout& LayOut(bool bold, const std::string& text, int sizePx, float maxWidth, bool wrap);

  Engine& engine_;
  SortingLayers layers_;
  DrawList list_;
  Mesh dot_;
  Renderer* window_ = nullptr;
  std::unique_ptr<Renderer> offscreen_;
  bool captureNext_ = false;
  Renderer* lastRenderer_ = nullptr;
  int framesDrawn_ = 0;
  std::unordered_map<std::uint64_t, Mesh> panels_;  // rounded rectangles by size, pixel units
  std::unique_ptr<Font> fonts_[2];
  bool fontFailed_[2] = {false, false};
  std::set<std::string> reported_;  // problems already logged once (unknown layers, missing sprites)
  struct KeptLayout {
    TextLayout layout;
    int lastDrawn = 0;
  };
  std::unordered_map<std::string, KeptLayout> layouts_;
  std::string layoutKey_;  // reused to build keys without allocating each call
};

// Registers SpriteRenderer and ParticleSystem, the sprite, material and particle loaders, adds the
// system, and binds the animatable "color" and "sprite" when the AnimationSystem is there (call it
// after RegisterAnimation).
void RegisterRender(Engine& engine);

}  // namespace orv
