// Times a level's shipped replay headless, as `orvalen autoplay` plays it: frames only, the load left
// out. Prints, per run, the wall time and how many times faster than real time the frames ran, then
// the slowest stretches of 300 frames of the last run (where a level's cost sits).
// Usage: replay_bench [scene] [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_runner.h"
#include "app/replay.h"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

int main(int argc, char** argv) {
  const std::string scene = argc > 1 ? argv[1] : "forest";
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
  const std::string assets = std::string(ORVALEN_SOURCE_DIR) + "/assets";
  auto replay = orv::LoadReplay(assets + "/replays/" + scene + ".json");
  if (!replay.ok()) {
    std::fprintf(stderr, "replay_bench: %s\n", replay.error().c_str());
    return 1;
  }
  constexpr int kStretch = 300;
  std::vector<double> totals;
  std::vector<double> stretches;
  for (int r = 0; r < runs; ++r) {
    orv::RunnerOptions options;
    options.assetsRoot = assets;
    options.echoLog = false;
    orv::GameRunner runner(options);
    if (auto s = runner.Load(scene); !s.ok()) {
      std::fprintf(stderr, "replay_bench: %s\n", s.error().c_str());
      return 1;
    }
    runner.SetReplay(replay.value());
    stretches.assign((replay.value().frames + kStretch - 1) / kStretch, 0);
    double total = 0;
    for (int f = 0; f < replay.value().frames; ++f) {
      const auto begin = Clock::now();
      runner.RunFrame();
      const double s = std::chrono::duration<double>(Clock::now() - begin).count();
      total += s;
      stretches[f / kStretch] += s;
    }
    totals.push_back(total);
    const double real = replay.value().frames * orv::GameRunner::kFrameSeconds;
    std::printf("%s run %d: %d frames in %.4f s wall, %.0f frames/s, %.0fx real time\n", scene.c_str(), r + 1,
                replay.value().frames, total, replay.value().frames / total, real / total);
  }
  std::sort(totals.begin(), totals.end());
  const double median = totals[totals.size() / 2];
  const double real = replay.value().frames * orv::GameRunner::kFrameSeconds;
  std::printf("%s median of %d: %.4f s wall, %.0f frames/s, %.0fx real time\n", scene.c_str(), runs, median,
              replay.value().frames / median, real / median);
  std::printf("last run, ms per stretch of %d frames:", kStretch);
  for (double s : stretches) std::printf(" %.1f", s * 1000);
  std::printf("\n");
  return 0;
}
