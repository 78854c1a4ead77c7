// Times a level load the way the game makes it: an engine with every type registered, the "forest"
// scene loaded from the real assets, first with nothing cached and then again with its assets cached,
// then how long the clips rendered in the background take to be ready, and then each clip definition
// of assets/audio synthesised on its own.
// Usage: level_load_bench [scene] [repeats]
//        level_load_bench --worlds   the six worlds in turn in one engine (sound heard, so music is
//                                    rendered), 2 s of each: resident memory after each
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/register_all_types.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_synth.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"

namespace {

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

}  // namespace

// Resident memory now, MiB.
double ResidentMiB() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  long long size = 0, resident = 0;
  if (f) {
    if (std::fscanf(f, "%lld %lld", &size, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int VisitWorlds(const std::string& assets) {
  orv::EngineOptions options;
  options.assetsRoot = assets;
  options.echoLog = false;
  orv::Engine engine(options);
  orv::RegisterAllTypes(engine);
  std::printf("start: rss %.1f MiB\n", ResidentMiB());
  for (const char* world : {"forest", "raincity", "graveyard", "library", "factory", "prison"}) {
    const auto begin = Clock::now();
    if (orv::Status s = engine.sceneManager().LoadNow(world); !s.ok()) {
      std::fprintf(stderr, "%s\n", s.error().c_str());
      return 1;
    }
    for (int frame = 0; frame < 120; ++frame) engine.RunFrame(1.0 / 60.0);
    if (auto* audio = engine.GetSystem<orv::AudioSystem>()) audio->clipRenderer().WaitIdle();
    std::printf("after %-10s rss %6.1f MiB (loaded and 2 s played in %.0f ms)\n", world, ResidentMiB(), MsSince(begin));
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--worlds") return VisitWorlds(std::string(ORVALEN_SOURCE_DIR) + "/assets");
  const std::string scene = argc > 1 ? argv[1] : "forest";
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const std::string assets = std::string(ORVALEN_SOURCE_DIR) + "/assets";

  for (int r = 0; r < repeats; ++r) {
    orv::EngineOptions options;
    options.assetsRoot = assets;
    options.echoLog = false;
    orv::Engine engine(options);
    orv::RegisterAllTypes(engine);
    auto begin = Clock::now();
    orv::Status first = engine.sceneManager().LoadNow(scene);
    const double firstMs = MsSince(begin);
    if (!first.ok()) {
      std::fprintf(stderr, "%s\n", first.error().c_str());
      return 1;
    }
    begin = Clock::now();
    orv::Status second = engine.sceneManager().LoadNow(scene);
    const double secondMs = MsSince(begin);
    if (!second.ok()) {
      std::fprintf(stderr, "%s\n", second.error().c_str());
      return 1;
    }
    // Long music is rendered on the audio system's worker after the load returned.
    begin = Clock::now();
    if (auto* audio = engine.GetSystem<orv::AudioSystem>()) audio->clipRenderer().WaitIdle();
    const double readyMs = MsSince(begin) + firstMs + secondMs;
    std::printf("load %s: first %.2f ms, cached %.2f ms; background clips ready %.2f ms after the first load began\n",
                scene.c_str(), firstMs, secondMs, readyMs);
  }

  // Each clip on its own, rendered synchronously: the cost of the synthesiser itself.
  double total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(assets + "/audio")) {
    if (entry.path().extension() != ".json") continue;
    double best = 1e30;
    double length = 0;
    for (int r = 0; r < repeats; ++r) {
      const auto begin = Clock::now();
      auto clip = orv::ClipSynth::LoadFile(entry.path().string());
      best = std::min(best, MsSince(begin));
      if (!clip.ok()) {
        std::fprintf(stderr, "%s\n", clip.error().c_str());
        return 1;
      }
      length = clip->LengthSeconds();
    }
    total += best;
    std::printf("synth %-14s %7.3f s of sound in %8.2f ms\n", entry.path().stem().string().c_str(), length, best);
  }
  std::printf("synth total %.2f ms\n", total);
  return 0;
}
