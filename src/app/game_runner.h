// Runs the game without a window: one Engine with every type registered, frames of exactly 1/60 s,
// an optional replay pressing the controls, and a wall clock for the summary. The headless command
// line, scenarios, autoplay, tests and benchmarks all drive the game through this.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/replay.h"
#include "platform/core/result.h"
#include "platform/scene/engine.h"

namespace orv {

struct RunnerOptions {
  std::filesystem::path assetsRoot = "assets";
  std::filesystem::path dataDir;  // empty: no data folder (tests that never save)
  uint64_t seed = 1;
  bool echoLog = true;
  bool offline = false;  // the device and the games service see no network
  // The screen the game lays out for and headless screenshots are taken at.
  int screenWidth = 1920;
  int screenHeight = 1080;
};

// The options of a tool's own quiet run (autoplay, validate, make-replay, the state hashes): the game's
// assets, a data folder of its own (none when empty), the replay's seed, and no log on the terminal.
inline RunnerOptions ToolRunOptions(const std::filesystem::path& assetsRoot, const std::filesystem::path& dataDir = {},
                                    uint64_t seed = 1) {
  RunnerOptions options;
  options.assetsRoot = assetsRoot;
  options.dataDir = dataDir;
  options.seed = seed;
  options.echoLog = false;
  return options;
}

class GameRunner {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  // Makes the engine and registers every type (RegisterAllTypes). Nothing is loaded yet, so a test
  // may register types of its own before loading.
  explicit GameRunner(RunnerOptions options);

  Engine& engine() { return *engine_; }
  const RunnerOptions& options() const { return options_; }

  // The first scene of assets/scenes/build.json.
  Result<std::string> StartSceneName();
  // Single-mode load at once, outside a frame, as the first scene of a run.
  Status Load(const std::string& scene);

  // Frames are numbered from 1: the first RunFrame after construction is frame 1.
  void SetReplay(Replay replay) { replay_ = std::move(replay); }
  void RunFrame();
  void RunFrames(int count);
  // Takes a screenshot right after frame `frame` runs; the outcome is kept for the caller.
  void RequestScreenshot(std::filesystem::path file, int frame);
  const std::optional<Status>& screenshotResult() const { return screenshotResult_; }
  int framesRun() const { return framesRun_; }
  double wallSeconds() const { return wallSeconds_; }
  // "600 frames (10.00 game s) of Demo in 0.012 s wall, 50000 frames/s, 7 objects"
  std::string Summary() const;

 private:
  RunnerOptions options_;
  std::unique_ptr<Engine> engine_;
  std::optional<Replay> replay_;
  std::filesystem::path screenshotFile_;
  int screenshotFrame_ = 0;
  std::optional<Status> screenshotResult_;
  int framesRun_ = 0;
  double wallSeconds_ = 0;
};

}  // namespace orv
