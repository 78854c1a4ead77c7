// Engine frame overhead: 1,000 objects with a trivial Update run through Engine::RunFrame, against a
// raw loop calling the same virtual function over a vector; and a 60-second headless run of that
// scene (3,600 frames). Goals: the engine frame under 2x the raw loop, the 60-second run under 1 s.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/scene/engine.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Tick : orv::Component {
  int count = 0;
  void Update() override { ++count; }
};

constexpr int kObjects = 1000;
constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<orv::Engine> MakeScene() {
  orv::EngineOptions o;
  o.echoLog = false;
  auto engine = std::make_unique<orv::Engine>(o);
  for (int i = 0; i < kObjects; ++i) engine->CreateObject("Ticker").AddComponent<Tick>();
  engine->RunFrame(kFrame);  // Start runs here
  return engine;
}

// The raw loop as written, which GCC may turn into "compare the vtable entry, then inline Tick::Update".
__attribute__((noinline)) void RawLoop(const std::vector<orv::Component*>& list) {
  for (auto* c : list) c->Update();
}
// The same loop kept a true indirect call, as the engine's loop (which cannot see Tick) makes it.
__attribute__((noinline, optimize("no-devirtualize-speculatively", "no-devirtualize"))) void RawIndirectLoop(
    const std::vector<orv::Component*>& list) {
  for (auto* c : list) c->Update();
}

template <class F>
double SecondsPerCall(F&& f, int calls) {
  const auto begin = Clock::now();
  for (int i = 0; i < calls; ++i) f();
  return std::chrono::duration<double>(Clock::now() - begin).count() / calls;
}

}  // namespace

int main() {
  auto engine = MakeScene();

  // The raw loop: the same objects' components through the same virtual call.
  std::vector<orv::Component*> raw;
  raw.reserve(kObjects);
  for (auto* t : engine->FindObjectsOfType<Tick>()) raw.push_back(t);
  std::vector<std::unique_ptr<Tick>> own;
  std::vector<orv::Component*> rawOwn;
  for (int i = 0; i < kObjects; ++i) {
    own.push_back(std::make_unique<Tick>());
    rawOwn.push_back(own.back().get());
  }

  const int frames = 20000;
  // Warm up both paths.
  SecondsPerCall([&] { engine->RunFrame(kFrame); }, 2000);
  SecondsPerCall([&] { RawLoop(rawOwn); }, 2000);

  // Best of five rounds each, so a busy machine disturbs the figures less.
  double bestEngine = 1e9, bestRaw = 1e9, bestRawSame = 1e9, bestIndirect = 1e9;
  for (int round = 0; round < 5; ++round) {
    bestEngine = std::min(bestEngine, SecondsPerCall([&] { engine->RunFrame(kFrame); }, frames));
    bestRaw = std::min(bestRaw, SecondsPerCall([&] { RawLoop(rawOwn); }, frames));
    bestRawSame = std::min(bestRawSame, SecondsPerCall([&] { RawLoop(raw); }, frames));
    bestIndirect = std::min(bestIndirect, SecondsPerCall([&] { RawIndirectLoop(raw); }, frames));
  }
  // Where the time goes: with the time scale at 0 no fixed step is due, so the frame has no
  // FixedUpdate pass, only Start's check and the Update pass.
  engine->time().timeScale = 0;
  double bestNoFixed = 1e9;
  for (int round = 0; round < 5; ++round)
    bestNoFixed = std::min(bestNoFixed, SecondsPerCall([&] { engine->RunFrame(kFrame); }, frames));
  engine->time().timeScale = 1;

  std::printf("objects: %d, each with one component whose Update increments a counter\n", kObjects);
  std::printf("Engine::RunFrame (1/60 s):                     %8.2f us/frame\n", bestEngine * 1e6);
  std::printf("raw loop over the engine's components:         %8.2f us/frame\n", bestRawSame * 1e6);
  std::printf("raw loop, same, kept an indirect call:         %8.2f us/frame\n", bestIndirect * 1e6);
  std::printf("raw loop over components in a fresh vector:    %8.2f us/frame\n", bestRaw * 1e6);
  std::printf("ratio engine / raw loop (engine's components): %8.2f x   (goal: under 2x)\n", bestEngine / bestRawSame);
  std::printf("ratio engine / raw indirect-call loop:         %8.2f x\n", bestEngine / bestIndirect);
  std::printf("Engine::RunFrame, time scale 0 (no FixedUpdate): %6.2f us/frame\n", bestNoFixed * 1e6);

  // A 60-second headless run of the scene, from loading to the last frame.
  const auto begin = Clock::now();
  auto fresh = MakeScene();
  for (int i = 1; i < 3600; ++i) fresh->RunFrame(kFrame);
  const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
  std::printf("60 s headless run (3,600 frames):   %8.3f s wall (goal: under 1 s), %d updates per object\n", wall,
              static_cast<int>(fresh->FindObjectOfType<Tick>()->count));
  return 0;
}
