/*
 * Builds one draw list per frame from the world and the UI and hands it to a renderer. OnDraw
 * picks the target, the off-screen renderer when a capture is pending and the window otherwise;
 * Draw then empties the list, adds world items if there is a main camera, adds UI items and draws
 * them all. Panel meshes, fonts and text layouts are kept between frames, since the list itself is
 * refilled each time. RegisterRender connects the components, loaders, system and animated
 * properties to the engine.
 */
#include "platform/render/render_system.h"

#include <cmath>
#include <filesystem>

#include "platform/animation/animation_system.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_assets.h"
#include "platform/render/shape.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

namespace orv {

RenderSystem::RenderSystem(Engine& engine) : engine_(engine), dot_(MakeSoftDot()) {
  const auto file = engine.assets().root() / "settings" / "render.json";
  std::error_code ec;
  // A missing settings file is no error and leaves the layers as constructed; one that exists but
  // cannot be loaded is logged. The error_code overload keeps a failed check from throwing.
  if (std::filesystem::exists(file, ec)) {
    auto l = SortingLayers::Load(file.string());
    if (l.ok())
      layers_ = std::move(l.value());
    else
      engine.log().Error(l.error());
  }
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::UseRenderer(Renderer* renderer) { window_ = renderer; }

Status RenderSystem::CaptureNextFrame() {
  const Screen& s = engine_.screen();
  // The off-screen renderer is reused between captures while the screen keeps its size.
  if (!offscreen_ || offscreen_->Width() != s.width || offscreen_->Height() != s.height) {
    auto r = Renderer::CreateOffscreen(s.width, s.height);
    if (!r.ok()) return Status::Fail(r.error());
    offscreen_ = std::move(r.value());
  }
  captureNext_ = true;
  return Status::Ok();
}

void RenderSystem::OnDraw() {
  Renderer* target = window_;
  if (captureNext_ && offscreen_) target = offscreen_.get();
  // Cleared whichever target was chosen, so one request captures one frame. With a window in use,
  // that frame goes off-screen instead of to the window.
  captureNext_ = false;
  if (target) Draw(*target);
}

int RenderSystem::LayerIndex(const std::string& name) {
  if (auto i = layers_.IndexOf(name)) return *i;
  // insert reports true only for a new entry, so a wrong name warns once although it is looked up
  // every frame. The prefix keeps layer names apart from the sprite paths in the same set.
  if (reported_.insert("layer:" + name).second)
    engine_.log().Warning("unknown sorting layer \"" + name + "\": drawn in Default");
  return layers_.DefaultIndex();
}

void RenderSystem::AddWorldItems() {
  for (SpriteRenderer* r : engine_.FindObjectsOfType<SpriteRenderer>()) {
    if (!r->enabled() || !r->sprite) continue;
    const Transform& t = r->transform();
    const Vec3 p = t.position(), s = t.lossyScale();
    DrawItem item;
    // The item points into the sprite's mesh without copying it, so the sprite must stay loaded
    // until Draw has drawn the list.
    item.mesh = &r->sprite->mesh;
    item.transform.position = {p.x, p.y};
    item.transform.rotationDeg = t.rotation();
    item.transform.scale = {s.x, s.y};
    item.transform.flipX = r->flipX;
    item.transform.flipY = r->flipY;
    item.color = r->color;
    item.material = r->material.get();
    item.sortingLayer = LayerIndex(r->sortingLayerName);
    item.orderInLayer = r->sortingOrder;
    list_.Add(item);
  }
  for (ParticleSystem* ps : engine_.FindObjectsOfType<ParticleSystem>()) {
    // A system has no emitter until it has woken or played with a def.
    if (!ps->enabled() || !ps->emitter()) continue;
    ps->emitter()->AppendTo(list_, dot_, nullptr, LayerIndex(ps->sortingLayerName), ps->sortingOrder);
  }
}

const Mesh& RenderSystem::RoundedRect(float width, float height, float radius) {
  const auto w = static_cast<std::uint64_t>(std::lround(width)), h = static_cast<std::uint64_t>(std::lround(height));
  // A radius above half the shorter side is cut to that half: a 100 by 20 panel asked for 30 gets
  // 10.
  const auto r = static_cast<std::uint64_t>(std::lround(std::min(radius, std::min(width, height) / 2)));
  // Width, height and radius share one key, with 20 bits each for height and radius, so both must
  // stay below 1048576 pixels to keep keys distinct. Sizes are rounded first, so 99.8 and 100.2
  // wide share a mesh.
  const std::uint64_t key = (w << 40) | (h << 20) | r;
  auto it = panels_.find(key);
  if (it != panels_.end()) return it->second;
  ShapeDef shape;
  shape.kind = ShapeKind::RoundedRect;
  shape.size = {static_cast<float>(w), static_cast<float>(h)};
  shape.center = {shape.size.x / 2, -shape.size.y / 2};  // origin at the top-left corner, y up
  shape.cornerRadius = static_cast<float>(r);
  Mesh mesh;
  TessellateShape(shape, mesh);
  mesh.Finish();
  // References into an unordered_map survive later insertions, so a mesh handed out earlier in the
  // frame stays valid. The cache is emptied only at the start of AddUIItems, before new panels are
  // asked for.
  return panels_.emplace(key, std::move(mesh)).first->second;
}

// Loads each weight on first use and tries only once: a failure is remembered and logged, and
// later calls return null. Callers must check the result before laying out text.
const Font* RenderSystem::FontFor(bool bold) {
  const int i = bold ? 1 : 0;
  if (!fonts_[i] && !fontFailed_[i]) {
    auto f = Font::LoadDejaVu(bold, engine_.assets().root().string());
    if (f.ok()) {
      fonts_[i] = std::move(f.value());
    } else {
      fontFailed_[i] = true;
      engine_.log().Error("text cannot be drawn: " + f.error());
    }
  }
  return fonts_[i].get();
}

// Returns a reference into the cache. Entries used in the current frame are never dropped, so it
// holds for the rest of that frame. The font for this weight must already have loaded, because a
// miss uses it unchecked.
const TextLayout& RenderSystem::LayOut(bool bold, const std::string& text, int sizePx, float maxWidth, bool wrap) {
  std::string& key = layoutKey_;
  key.assign(bold ? "b" : "r");
  key.append(std::to_string(sizePx)).push_back(wrap ? 'w' : 'n');
  // The width to a hundredth of a pixel where the text wraps (a single line does not depend on it).
  key.append(wrap ? std::to_string(std::lround(maxWidth * 100)) : std::string()).push_back('\n');
  // The text goes last, after a newline, so nothing in it can be mistaken for the other parts.
  // Regular "Score" at size 16, wrapped at 120.5 pixels, gives "r16w12050", a newline, then
  // "Score".
  key.append(text);
  auto it = layouts_.find(key);
  if (it == layouts_.end()) {
    // Labels come and go (counters, timers): those not drawn for a while are dropped now and then.
    if (layouts_.size() >= 512)
      for (auto k = layouts_.begin(); k != layouts_.end();)
        k = framesDrawn_ - k->second.lastDrawn > 120 ? layouts_.erase(k) : std::next(k);
    it = layouts_.emplace(key, KeptLayout{FontFor(bold)->LayOut(text, sizePx, maxWidth, wrap), 0}).first;
  }
  it->second.lastDrawn = framesDrawn_;
  return it->second.layout;
}

void RenderSystem::AddUIItems() {
  auto* ui = engine_.GetSystem<UISystem>();
  if (!ui) return;
  // Panels come and go with layouts; the few in use are rebuilt when the cache has grown large.
  if (panels_.size() > 256) panels_.clear();
  for (const UIDrawItem& item : ui->CollectDrawItems()) {
    // Edges to whole pixels, so a panel anchored to the screen's edge reaches it (SDL truncates).
    const float x0 = std::round(item.rect.x), y0 = std::round(item.rect.y);
    // Both edges are rounded and the width is their difference, so neighbours that share an edge
    // still meet. With x 10.4 and width 20.3 the edges are 10 and 31, giving width 21.
    const Rect r{x0, y0, std::round(item.rect.x + item.rect.width) - x0, std::round(item.rect.y + item.rect.height) - y0};
    if (item.kind == UIDrawItem::Kind::Image) {
      if (!item.sprite.empty()) {
        auto s = engine_.assets().Load<Sprite>(item.sprite);
        if (s.ok() && !s.value()->mesh.empty()) {
          const Mesh& m = s.value()->mesh;
          const Rect& b = m.bounds;
          if (b.width <= 0 || b.height <= 0) continue;
          // The sprite's bounds are stretched over the rectangle.
          const Vec2 ppu{r.width / b.width, r.height / b.height};
          // Places the mesh origin so that the left and top of its bounds land on the rectangle's
          // corner; y is added because mesh y runs up and screen y down. Bounds from -1 to 1 in a
          // 64 pixel rectangle at (100, 50) give 32 pixels per unit and an origin of (132, 82).
          list_.AddScreenMesh(m, {r.x - b.x * ppu.x, r.y + (b.y + b.height) * ppu.y}, ppu, item.color);
          continue;
        }
        // An image whose sprite failed to load or has an empty mesh carries on below and is drawn
        // as a plain or rounded panel in its colour.
        if (!s.ok() && reported_.insert("sprite:" + item.sprite).second) engine_.log().Warning(s.error());
      }
      if (item.cornerRadius > 0.5f && r.width >= 1 && r.height >= 1)
        list_.AddScreenMesh(RoundedRect(r.width, r.height, item.cornerRadius), {r.x, r.y},
                            {1, 1}, item.color);
      else
        list_.AddScreenRect(r, item.color);
    } else {
      const Font* font = FontFor(item.bold);
      if (!font) continue;
      const int size = std::max(1, static_cast<int>(std::lround(item.fontSize)));
      const TextLayout& text = LayOut(item.bold, item.text, size, r.width, item.wrap);
      // Centres the whole block of lines vertically; text taller than the rectangle sticks out
      // equally above and below.
      float y = r.y + (r.height - text.Height()) / 2;
      for (size_t i = 0; i < text.lines.size(); ++i) {
        const std::string& line = text.lines[i];
        const float w = text.widths[i];
        float x = r.x;
        if (item.alignment == "center") x = r.x + (r.width - w) / 2;
        else if (item.alignment == "right") x = r.x + r.width - w;
        // An empty line draws nothing but still moves y on, so blank lines keep their height.
        if (!line.empty()) list_.AddScreenText(*font, line, {std::round(x), std::round(y)}, size, item.color);
        y += text.lineHeight;
      }
    }
  }
}

void RenderSystem::Draw(Renderer& renderer) {
  // Must come before anything is added, or the last frame's items would be drawn again.
  list_.Clear();
  Camera* camera = Camera::Main(engine_);
  if (camera) AddWorldItems();
  AddUIItems();
  renderer.BeginFrame(camera ? camera->backgroundColor : Color::Black());
  const int w = renderer.Width(), h = renderer.Height();
  if (camera) {
    const Vec3 p = camera->transform().position();
    // The offset shifts only the view, leaving the camera's transform as it was.
    const Vec2 at = Vec2{p.x, p.y} + camera->drawOffset;
    list_.Draw(renderer, CameraView(at, w, h, camera->orthographicSize));
  } else {
    list_.Draw(renderer, CameraView({}, w, h));  // no world items: the UI alone
  }
  renderer.EndFrame();
  lastRenderer_ = &renderer;
  ++framesDrawn_;
}

void RegisterRender(Engine& engine) {
  TypeRegistry& r = engine.registry();
  r.Register<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("material", &SpriteRenderer::material)
      .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder);
  r.Register<ParticleSystem>("ParticleSystem")
      .Field("def", &ParticleSystem::def)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("sortingLayerName", &ParticleSystem::sortingLayerName)
      .Field("sortingOrder", &ParticleSystem::sortingOrder)
      .StateFn("isPlaying", [](const ParticleSystem& p) { return p.isPlaying(); })
      .StateFn("isAlive", [](const ParticleSystem& p) { return p.isAlive(); })
      .StateFn("particleCount", [](const ParticleSystem& p) { return p.particleCount(); })
      .Operation("Play", &ParticleSystem::Play)
      .Operation("Stop", &ParticleSystem::Stop)
      .Operation("Clear", &ParticleSystem::Clear);
  RegisterRenderLoaders(engine.assets());
  // Calling this again keeps the existing system, with its caches and chosen window.
  if (!engine.GetSystem<RenderSystem>()) engine.AddSystem(std::make_unique<RenderSystem>(engine));

  auto* animation = engine.GetSystem<AnimationSystem>();
  if (!animation) return;
  // Sets the colour on whichever of the three components the object has; with none it does
  // nothing.
  animation->properties().Add("color", AnimValueKind::Color, [](GameObject& o, const AnimValue& v) {
    if (auto* s = o.GetComponent<SpriteRenderer>()) s->color = v.color;
    if (auto* i = o.GetComponent<Image>()) i->color = v.color;
    if (auto* t = o.GetComponent<Text>()) t->color = v.color;
  });
  // A sprite that cannot load is reported once per path, not every frame the clip keys it.
  auto failed = std::make_shared<std::set<std::string>>();
  AnimationProperty& sprite =
      animation->properties().Add("sprite", AnimValueKind::Text, [failed](GameObject& o, const AnimValue& v) {
        auto* s = o.GetComponent<SpriteRenderer>();
        // A path that failed once is skipped from then on, for all objects, since they share this
        // set.
        if (!s || failed->count(v.text)) return;
        if (Status st = s->SetSprite(v.text); !st.ok()) {
          failed->insert(v.text);
          o.engine().log().Warning("animation of \"" + o.name() + "\": sprite: " + st.error());
        }
      });
  // Keyed sprites are read and built when their animator wakes (with its scene), not mid-run; a path
  // that fails is reported when the clip reaches it.
  sprite.prepare = [&engine](const AnimValue& v) { (void)engine.assets().LoadAsset<Sprite>(v.text); };
}

}  // namespace orv
