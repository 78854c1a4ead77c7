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
  SecondsPerCall([&] { for (auto* c : rawOwn) c->Update(); }, 2000);

  double best_engine = 1e9, best_raw = 1e9, best_raw_same = 1e9;
  for (int round = 0; round < 5; ++round) {
    best_engine = std::min(best_engine, SecondsPerCall([&] { engine->RunFrame(kFrame); }, frames));
    best_raw = std::min(best_raw, SecondsPerCall([&] { for (auto* c : rawOwn) c->Update(); }, frames));
    best_raw_same = std::min(best_raw_same, SecondsPerCall([&] { for (auto* c : raw) c->Update(); }, frames));
  }
  std::printf("objects: %d, each with one component whose Update increments a counter\n", kObjects);
  std::printf("Engine::RunFrame (1/60 s):          %8.2f us/frame\n", best_engine * 1e6);
  std::printf("raw virtual loop, same components:  %8.2f us/frame\n", best_raw_same * 1e6);
  std::printf("raw virtual loop, fresh vector:     %8.2f us/frame\n", best_raw * 1e6);
  std::printf("ratio engine / raw (same comps):    %8.2f x   (goal: under 2x)\n", best_engine / best_raw_same);

  // A 60-second headless run of the scene, from loading to the last frame.
  const auto begin = Clock::now();
  auto fresh = MakeScene();
  for (int i = 1; i < 3600; ++i) fresh->RunFrame(kFrame);
  const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
  std::printf("60 s headless run (3,600 frames):   %8.3f s wall (goal: under 1 s), %d updates per object\n", wall,
              static_cast<int>(fresh->FindObjectOfType<Tick>()->count));
  return 0;
}
