// Frames per second of the off-screen software renderer at 1920x1080, one thread. Prints the figures;
// run by hand (the benches are not part of ./check).
//   heavy:        2,000 sprites of about 138 px (half glowing orbs, half shadow figures) + 5 x 200
//                 particles, turning and unturned, over a sky and hills.
//   level sizes:  the backdrop a frame of the forest shows (sky, hills, pines, ground), then 2,000
//                 sprites drawn at random from the forest's pieces (its sprite renderers under half the
//                 screen wide and high: grass, orbs, lanterns; their meshes, scales, colours and
//                 materials, so their on-screen sizes) + 5 x 200 particles.
//   level-like:   sky, hills, 40 sprites, one particle system.
//   by size:      sky, hills, 2,000 glowing orbs scaled to a given size on screen (16 to 138 px), still
//                 and turning, + 5 x 200 particles: where one core's fill rate meets 240 frames a second.
//   forest frame: the forest scene drawn by its RenderSystem, as a screenshot draws it.
//   menu frame:   the main menu as a first start shows it (the quick guide over the menu over the drifting
//                 forest backdrop), drawn by its RenderSystem frame after frame, as a window draws it
//                 (each frame drawn again only where it changed; the forest frame is drawn whole).
// `render_bench --quick` skips the slow triangle figures; `--only heavy|unturned|level|like|sizes|forest|menu`
// measures one case (for a profiler); `--kernel sse2|scalar` draws with a narrower row blender; `--sizes`
// prints the forest's sprite sizes and stops; `--cold` fills the caches with other memory before each
// frame of the forest and menu cases (as a window's frames find them).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <random>

#include <unistd.h>

#include "app/game_runner.h"
#include "platform/render/draw_list.h"
#include "platform/render/material.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/shape.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/span_blitter.h"
#include "platform/scene/asset_cache.h"
#include "platform/scene/camera.h"

using namespace orv;

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// What a sprite renderer of the forest puts into the draw list; its place is relative to the camera.
struct LevelSprite {
  const Mesh* mesh;
  Transform2D t;
  Color color;
  const Material* material;
  float width, height;  // on screen, pixels
  float Larger() const { return std::max(width, height); }
};

// The sprite renderers of the forest, with their sizes on screen: those a frame shows (inside the
// camera's view), or all of the level's.
std::vector<LevelSprite> ForestSprites(Engine& engine, bool inViewOnly) {
  std::vector<LevelSprite> out;
  Camera* camera = Camera::Main(engine);
  if (!camera) return out;
  const Vec3 cp = camera->transform().position();
  const CameraView view({cp.x, cp.y}, kWidth, kHeight, camera->orthographicSize);
  const Rect world = view.VisibleWorld();
  for (SpriteRenderer* r : engine.FindObjectsOfType<SpriteRenderer>()) {
    if (!r->enabled() || !r->sprite || r->sprite->mesh.empty()) continue;
    const Vec3 p = r->transform().position(), s = r->transform().lossyScale();
    const Mesh& m = r->sprite->mesh;
    const float reach = m.radius * std::max(std::fabs(s.x), std::fabs(s.y));
    if (inViewOnly && (p.x + reach < world.x || p.x - reach > world.x + world.width || p.y + reach < world.y ||
                       p.y - reach > world.y + world.height))
      continue;
    LevelSprite l{&m, {}, r->color, r->material.get(), 0, 0};
    l.t.position = {p.x - cp.x, p.y - cp.y};
    l.t.rotationDeg = r->transform().rotation();
    l.t.scale = {s.x, s.y};
    l.t.flipX = r->flipX;
    l.t.flipY = r->flipY;
    l.width = m.bounds.width * std::fabs(s.x) * view.PixelsPerUnit();
    l.height = m.bounds.height * std::fabs(s.y) * view.PixelsPerUnit();
    out.push_back(l);
  }
  return out;
}

void PrintSizes(const char* what, const std::vector<LevelSprite>& sprites) {
  std::vector<float> px, area;
  int turned = 0, tinted = 0, materials = 0;
  for (const LevelSprite& s : sprites) {
    px.push_back(s.Larger());
    area.push_back(s.width * s.height);
    if (std::fmod(std::fabs(s.t.rotationDeg), 360.0f) > 0.01f) ++turned;
    if (!(s.color == Color::White())) ++tinted;
    if (s.material) ++materials;
  }
  std::sort(px.begin(), px.end());
  std::sort(area.begin(), area.end());
  auto at = [](const std::vector<float>& v, double q) { return v.empty() ? 0.0f : v[static_cast<size_t>(q * (v.size() - 1))]; };
  std::printf("render_bench: %s: %zu sprite renderers (%d turned, %d tinted, %d with a material)\n", what, px.size(),
              turned, tinted, materials);
  std::printf("render_bench:   larger side in px: min %.0f, 25%% %.0f, median %.0f, 75%% %.0f, 90%% %.0f, max %.0f; "
              "bounding box in px: median %.0f, mean %.0f\n", at(px, 0), at(px, 0.25), at(px, 0.5), at(px, 0.75),
              at(px, 0.9), at(px, 1), at(area, 0.5), area.empty() ? 0.0 : std::accumulate(area.begin(), area.end(), 0.0) / area.size());
  const float edges[] = {16, 32, 64, 128, 256, 512, 1024, 1e9f};
  std::printf("render_bench:   larger side:");
  float lo = 0;
  for (float e : edges) {
    const auto n = std::count_if(px.begin(), px.end(), [&](float p) { return p > lo && p <= e; });
    if (e > 1e8f) std::printf(" >%.0f: %td\n", lo, n);
    else std::printf(" %.0f-%.0f: %td,", lo, e, n);
    lo = e;
  }
}

// Frames per second of `frames` calls of `frame`, after a few to fill the caches.
template <typename F>
double Measure(int frames, F&& frame) {
  for (int i = 0; i < 5; ++i) frame();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) frame();
  return frames / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Print(const char* how, const char* what, double fps, const Renderer& r) {
  std::printf("render_bench: [%s] %s: %.1f frames per second (%.2f ms); %d draw calls, %d own blits\n", how, what, fps,
              1000 / fps, r.DrawCallsLastFrame(), r.OwnBlitsLastFrame());
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false, sizesOnly = false, cold = false;
  std::string only, kernel;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quick") quick = true;
    else if (arg == "--sizes") sizesOnly = true;
    else if (arg == "--cold") cold = true;
    else if (arg == "--only" && i + 1 < argc) only = argv[++i];
    else if (arg == "--kernel" && i + 1 < argc) kernel = argv[++i];
    else {
      std::fprintf(stderr, "usage: render_bench [--quick] [--sizes] [--cold] [--only CASE] [--kernel avx2|sse2|scalar]\n");
      return 2;
    }
  }
  auto runs = [&](const char* name) { return only.empty() || only == name; };
  auto made = Renderer::CreateOffscreen(kWidth, kHeight);
  if (!made.ok()) {
    std::fprintf(stderr, "%s\n", made.error().c_str());
    return 1;
  }
  Renderer& renderer = *made.value();
  if (!kernel.empty()) {
    const BlitKernel k = kernel == "scalar" ? BlitKernel::Scalar : kernel == "sse2" ? BlitKernel::Sse2 : BlitKernel::Avx2;
    if (!SetBlitKernel(k)) {
      std::fprintf(stderr, "this processor cannot run the %s blitter\n", kernel.c_str());
      return 1;
    }
  }
  std::printf("render_bench: row blender %s\n", BlitterKind());
  AssetCache assets(ORVALEN_SOURCE_DIR "/assets");
  RegisterRenderLoaders(assets);
  auto sky = assets.Load<Sprite>("sprites/sky_dusk.json");
  auto hill = assets.Load<Sprite>("sprites/hill_silhouette.json");
  auto orb = assets.Load<Sprite>("sprites/light_orb.json");
  auto sparkle = assets.Load<ParticleSystemDef>("particles/essence_sparkle.json");
  auto shadow = assets.Load<Material>("Materials/Shadow");
  for (const std::string* e : {&sky.error(), &hill.error(), &orb.error(), &sparkle.error(), &shadow.error()})
    if (!e->empty()) {
      std::fprintf(stderr, "%s\n", e->c_str());
      return 1;
    }
  ShapeDef block;
  block.kind = ShapeKind::RoundedRect;
  block.size = {0.5f, 0.3f};
  block.cornerRadius = 0.08f;
  block.fill.color = Color{0.3f, 0.25f, 0.4f, 1};
  auto figure = Sprite::FromShapes({block});
  const Mesh dot = MakeSoftDot();

  // The forest as a headless run has it a second in; its sprites give the level-size case.
  RunnerOptions options;
  options.assetsRoot = ORVALEN_SOURCE_DIR "/assets";
  options.echoLog = false;
  GameRunner game(options);
  if (Status s = game.Load("forest"); !s.ok()) {
    std::fprintf(stderr, "%s\n", s.error().c_str());
    return 1;
  }
  game.RunFrames(60);
  const std::vector<LevelSprite> inView = ForestSprites(game.engine(), true), level = ForestSprites(game.engine(), false);
  std::vector<LevelSprite> backdrop, pieces;
  for (const LevelSprite& l : inView)
    if (l.width > kWidth / 2 || l.height > kHeight / 2) backdrop.push_back(l);
  for (const LevelSprite& l : level)
    if (l.width <= kWidth / 2 && l.height <= kHeight / 2) pieces.push_back(l);
  PrintSizes("forest, one frame", inView);
  PrintSizes("forest, whole level", level);
  PrintSizes("forest pieces (the level-size case draws these)", pieces);
  if (pieces.empty()) {
    std::fprintf(stderr, "the forest has no pieces\n");
    return 1;
  }
  if (sizesOnly) return 0;

  std::mt19937 gen(7);
  std::uniform_real_distribution<float> u(0, 1);
  RandomSource random = [&] { return u(gen); };
  struct Placed {
    Transform2D t;
    bool isOrb;
    const LevelSprite* level;
  };
  std::vector<Placed> placed;
  for (int i = 0; i < 2000; ++i) {
    Transform2D t;
    t.position = {u(gen) * 19.2f - 9.6f, u(gen) * 10.8f - 5.4f};
    t.rotationDeg = u(gen) * 360;
    const LevelSprite* l = &pieces[std::min(pieces.size() - 1, static_cast<size_t>(u(gen) * pieces.size()))];
    placed.push_back({t, i % 2 == 0, l});
  }
  ParticleSystemDef def = *sparkle.value();
  def.maxParticles = 200;
  def.emissionRate = 200;  // keeps each system near its 200-particle cap
  def.lifetime = {1.5f, 2.0f};
  std::vector<ParticleEmitter> emitters;
  for (int i = 0; i < 5; ++i) {
    emitters.emplace_back(def, random);
    emitters.back().Play();
  }

  DrawList list;
  const CameraView view({0, 0}, kWidth, kHeight);
  enum class Sprites { Turning, Unturned, LevelSizes, BySize };
  size_t spriteCount = placed.size(), emitterCount = emitters.size();
  Sprites kind = Sprites::Turning;
  float clock = 0, orbScale = 1;
  bool sizedTurning = false;
  const float orbPixels = orb.value()->mesh.bounds.width * view.PixelsPerUnit();
  auto frame = [&] {
    clock += 1.0f / 60;
    list.Clear();
    if (kind == Sprites::LevelSizes) {
      for (const LevelSprite& l : backdrop) list.Add({l.mesh, l.t, l.color, l.material, 0, 0});
    } else {
      list.Add({&sky.value()->mesh, {}, Color::White(), nullptr, 0, 0});
      list.Add({&hill.value()->mesh, {}, Color::White(), nullptr, 0, 1});
    }
    for (size_t i = 0; i < spriteCount; ++i) {
      Transform2D tr = placed[i].t;
      if (kind == Sprites::LevelSizes) {
        const LevelSprite& l = *placed[i].level;
        Transform2D lt = l.t;
        lt.position = tr.position;
        list.Add({l.mesh, lt, l.color, l.material, 1, 0});
        continue;
      }
      if (kind == Sprites::BySize) {
        tr.rotationDeg = sizedTurning ? tr.rotationDeg + clock * 30 : 0;
        tr.scale = {orbScale, orbScale};
        list.Add({&orb.value()->mesh, tr, Color::White(), nullptr, 1, 0});
        continue;
      }
      tr.rotationDeg = kind == Sprites::Turning ? tr.rotationDeg + clock * 30 : 0;
      if (placed[i].isOrb)
        list.Add({&orb.value()->mesh, tr, Color::White(), nullptr, 1, 0});
      else
        list.Add({&figure->mesh, tr, Color::White(), shadow.value().get(), 1, 1});
    }
    for (size_t i = 0; i < emitterCount; ++i) {
      emitters[i].Update(1.0f / 60, {-6.0f + 3.0f * i, 0});
      emitters[i].AppendTo(list, dot, nullptr, 2, 0);
    }
    // Each frame drawn whole: these cases measure what drawing a frame of them costs (kept, a frame
    // whose sprites stand still would be drawn again only where the particles and turns reach).
    renderer.ForgetFrame();
    renderer.BeginFrame(Color::Black());
    list.Draw(renderer, view);
    renderer.EndFrame();
  };
  // Warm up and fill the particle pools, in the case measured alone (so a profile shows that case).
  kind = only == "heavy" ? Sprites::Turning : only == "level" ? Sprites::LevelSizes : Sprites::Unturned;
  if (only != "forest" && only != "menu")
    for (int i = 0; i < 120; ++i) frame();
  int alive = 0;
  for (auto& e : emitters) alive += e.AliveCount();
  std::printf("render_bench: %dx%d off-screen, one thread, %zu world items (%d particles)\n", kWidth, kHeight,
              list.WorldCount(), alive);

  for (bool cached : {false, true}) {
    if (!cached && (quick || !only.empty())) continue;
    list.SetCachedDrawing(cached);
    const int frames = cached ? 300 : 20;
    const char* how = cached ? "meshes cached" : "triangles every frame";
    spriteCount = placed.size();
    emitterCount = emitters.size();
    kind = Sprites::Turning;
    if (runs("heavy")) {
      Print(how, "heavy: 2,000 turning sprites of ~138 px + 5 x 200 particles", Measure(frames, frame), renderer);
      if (cached) renderer.SavePng(ORVALEN_SOURCE_DIR "/build/render_bench.png");
    }
    kind = Sprites::Unturned;
    if (runs("unturned")) Print(how, "heavy, sprites unturned", Measure(frames, frame), renderer);
    kind = Sprites::LevelSizes;
    if (runs("level")) {
      Print(how, "level sizes: forest backdrop, 2,000 forest pieces + 5 x 200 particles", Measure(frames, frame), renderer);
      if (cached) renderer.SavePng(ORVALEN_SOURCE_DIR "/build/render_bench_level.png");
    }
    kind = Sprites::Turning;
    spriteCount = 40;
    emitterCount = 1;
    if (runs("like"))
      Print(how, "level-like frame (sky, hills, 40 sprites, 1 particle system)", Measure(cached ? 600 : 60, frame), renderer);
  }

  if (runs("sizes")) {
    list.SetCachedDrawing(true);
    spriteCount = placed.size();
    emitterCount = emitters.size();
    kind = Sprites::BySize;
    std::printf("render_bench: by size: sky, hills, 2,000 glowing orbs of N px (bounding box) + 5 x 200 particles\n");
    for (float px : {16.0f, 24.0f, 32.0f, 48.0f, 64.0f, 96.0f, 138.0f}) {
      orbScale = px / orbPixels;
      for (bool turning : {false, true}) {
        sizedTurning = turning;
        const double fps = Measure(300, frame);
        std::printf("render_bench:   %3.0f px %s: %.1f frames per second (%.2f ms)\n", px, turning ? "turning " : "unturned",
                    fps, 1000 / fps);
      }
    }
  }

  // A scene as its RenderSystem draws it, the game running between frames (only the drawing is timed).
  // With --cold the processor's caches are filled with other memory before each frame, as a window's
  // frame finds them a frame length after the last (other processes, the display server's copy).
  std::vector<std::uint32_t> evict(cold ? (64u << 20) / 4 : 0);
  auto drawScene = [&evict](GameRunner& runner, const char* what, const char* png, bool whole) {
    auto* render = runner.engine().GetSystem<RenderSystem>();
    auto own = Renderer::CreateOffscreen(kWidth, kHeight);
    if (!render || !own.ok()) return false;
    for (int i = 0; i < 5; ++i) render->Draw(*own.value());
    double seconds = 0, redrawn = 0;
    const int frames = 600;
    for (int i = 0; i < frames; ++i) {
      runner.RunFrame();
      for (size_t k = 0; k < evict.size(); k += 16) evict[k] += static_cast<std::uint32_t>(i);
      if (whole) own.value()->ForgetFrame();  // as a screenshot draws its one frame
      const auto start = std::chrono::steady_clock::now();
      render->Draw(*own.value());
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      redrawn += own.value()->RedrawnShareLastFrame();
    }
    Print("meshes cached", what, frames / seconds, *own.value());
    std::printf("render_bench:   %.0f%% of the frame's pixels drawn again a frame, on average\n", 100 * redrawn / frames);
    own.value()->SavePng(png);
    return true;
  };
  if (runs("forest") && !drawScene(game, "forest frame (RenderSystem, as a screenshot draws it)",
                                   ORVALEN_SOURCE_DIR "/build/render_bench_forest.png", true))
    return 1;
  if (runs("menu")) {
    // A fresh data folder: a first start, so the quick guide shows over the menu.
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("orvalen-render-bench-" + std::to_string(::getpid()));
    RunnerOptions menuOptions = options;
    menuOptions.dataDir = data;
    bool drawn = false;
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    {
      GameRunner menu(menuOptions);
      if (Status s = menu.Load("MainMenu"); !s.ok()) {
        std::fprintf(stderr, "%s\n", s.error().c_str());
      } else {
        menu.RunFrames(60);
        drawn = drawScene(menu, "menu frame (RenderSystem, the first start's quick guide over the menu)",
                          ORVALEN_SOURCE_DIR "/build/render_bench_menu.png", false);
      }
    }
    std::filesystem::remove_all(data, ec);
    if (!drawn) return 1;
  }
  return 0;
}
