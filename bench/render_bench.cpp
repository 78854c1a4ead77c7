// Frames per second of the off-screen software renderer at 1920x1080 drawing a typical busy scene:
// a gradient sky, hills, 2,000 sprites (glowing orbs and silhouettes) and 5 particle systems of 200
// particles. Prints the figure; run by hand (the benches are not part of ./check).
#include <chrono>
#include <cstdio>
#include <random>

#include "platform/render/material.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite.h"
#include "platform/scene/asset_cache.h"
#include "platform/render/draw_list.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/renderer.h"
#include "platform/render/shape.h"
#include "platform/render/sorting_layers.h"

using namespace orv;

int main() {
  auto made = Renderer::CreateOffscreen(1920, 1080);
  if (!made.ok()) {
    std::fprintf(stderr, "%s\n", made.error().c_str());
    return 1;
  }
  Renderer& renderer = *made.value();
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
  const SortingLayers layers;

  std::mt19937 gen(7);
  std::uniform_real_distribution<float> u(0, 1);
  RandomSource random = [&] { return u(gen); };
  struct Placed { Transform2D t; bool isOrb; };
  std::vector<Placed> placed;
  for (int i = 0; i < 2000; ++i) {
    Transform2D t;
    t.position = {u(gen) * 19.2f - 9.6f, u(gen) * 10.8f - 5.4f};
    t.rotationDeg = u(gen) * 360;
    placed.push_back({t, i % 2 == 0});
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
  const CameraView view({0, 0}, 1920, 1080);
  size_t spriteCount = placed.size(), emitterCount = emitters.size();
  bool isTurning = true;
  auto frame = [&](float t) {
    list.Clear();
    list.Add({&sky.value()->mesh, {}, Color::White(), nullptr, 0, 0});
    list.Add({&hill.value()->mesh, {}, Color::White(), nullptr, 0, 1});
    for (size_t i = 0; i < spriteCount; ++i) {
      Transform2D tr = placed[i].t;
      if (isTurning) tr.rotationDeg += t * 30;
      else tr.rotationDeg = 0;
      if (placed[i].isOrb)
        list.Add({&orb.value()->mesh, tr, Color::White(), nullptr, 1, 0});
      else
        list.Add({&figure->mesh, tr, Color::White(), shadow.value().get(), 1, 1});
    }
    for (size_t i = 0; i < emitterCount; ++i) {
      emitters[i].Update(1.0f / 60, {-6.0f + 3.0f * i, 0});
      emitters[i].AppendTo(list, dot, nullptr, 2, 0);
    }
    renderer.BeginFrame(Color::Black());
    list.Draw(renderer, view);
    renderer.EndFrame();
  };
  for (int i = 0; i < 120; ++i) frame(i / 60.0f);  // warm up and fill the particle pools
  int alive = 0;
  for (auto& e : emitters) alive += e.AliveCount();
  std::printf("render_bench: 1920x1080 off-screen, %zu world items (%d particles)\n", list.WorldCount(), alive);

  float clock = 2;
  // Frames per second of `frames` frames in the current set-up, after a few to fill the caches.
  auto measure = [&](int frames) {
    for (int i = 0; i < 5; ++i) frame(clock += 1.0f / 60);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) frame(clock += 1.0f / 60);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return frames / seconds;
  };
  for (bool cached : {false, true}) {
    list.SetCachedDrawing(cached);
    const int frames = cached ? 300 : 20;
    const char* how = cached ? "meshes cached as textures" : "triangles every frame";
    spriteCount = placed.size();
    emitterCount = emitters.size();
    isTurning = true;
    const double busy = measure(frames);
    std::printf("render_bench: [%s] 2,000 turning sprites + 5 x 200 particles: %.1f frames per second (%.2f ms), "
                "%d draw calls\n", how, busy, 1000 / busy, renderer.DrawCallsLastFrame());
    if (cached) renderer.SavePng(ORVALEN_SOURCE_DIR "/build/render_bench.png");
    isTurning = false;
    const double still = measure(frames);
    std::printf("render_bench: [%s] the same, sprites unturned: %.1f frames per second (%.2f ms)\n", how, still,
                1000 / still);
    // A level-like frame: sky, hills, 40 sprites, one particle system.
    spriteCount = 40;
    emitterCount = 1;
    const double level = measure(cached ? 600 : 60);
    std::printf("render_bench: [%s] level-like frame (sky, hills, 40 sprites, 1 particle system): %.1f frames per "
                "second (%.2f ms)\n", how, level, 1000 / level);
  }
  return 0;
}
