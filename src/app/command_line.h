// What the command line asks for, parsed with CLI11:
//   orvalen [--assets DIR]                               the game in a window
//   orvalen --headless [--scene NAME] [--frames N] [--seed N] [--data-dir DIR] [--replay FILE]
//           [--scenario FILE] [--offline] [--screenshot FILE --at FRAME] [--size WxH]
//   orvalen [--scene NAME] [--size WxH] [--quit-after SECONDS] [--window-screenshot FILE]   in a window
//   orvalen validate [--assets DIR]                      every scene and template, every error
//   orvalen autoplay [--assets DIR]                      every level with a replay
//   orvalen contact-sheet WORLD FILE [--assets DIR]      the world at 5, 25, 50, 75 and 95% of its course
//   orvalen pit-contrast [WORLD...] [--shots DIR]        how well every pit stands out from the ground
//   orvalen analyze <world>... | --all [--limit-ms MS] [--chart FILE|DIR] [--jobs N]   fairness windows
// Usage errors (unknown option, missing value) answer exit status 2 and one line.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace orv {

struct AppOptions {
  enum class Mode { Windowed, Headless, Validate, Autoplay, MakeReplay, ContactSheet, PitContrast, Analyze } mode = Mode::Windowed;
  // make-replay: the level to play and where to write the replay.
  std::string replayLevel;
  std::optional<std::string> replayOut;
  // make-replay --rehash FILE: play the replay and write its state hashes, its inputs unchanged.
  std::optional<std::string> rehash;
  // contact-sheet <world> <file>: the world at five points of its course, in one picture.
  std::string sheetWorld;
  std::string sheetFile;
  // pit-contrast [world...] [--shots DIR]: how well each pit stands out from the ground (all worlds
  // when none is named); the frames measured, with the areas outlined, go to DIR.
  std::vector<std::string> pitWorlds;
  std::optional<std::string> pitShots;
  // analyze <world>... | --all: the fairness windows of each world's replay (app/analyze.h).
  std::vector<std::string> analyzeWorlds;
  bool analyzeAll = false;
  double analyzeLimitMs = 100;
  std::optional<std::string> analyzeChart;
  int analyzeJobs = 2;
  // --replay FILE --verify: fail at the first state hash that differs.
  bool verify = false;
  std::optional<std::string> scene;
  std::optional<int> frames;
  std::optional<uint64_t> seed;
  std::optional<std::string> dataDir;
  std::optional<std::string> replay;
  std::optional<std::string> scenario;
  bool offline = false;
  // --service "<service> <setting> [value]", as the scenario line (games signin fail, games delay 30).
  std::vector<std::string> services;
  std::optional<std::string> screenshot;
  std::optional<int> screenshotFrame;
  // Headless: the off-screen frame's size (default 1920x1080); windowed: the window's first size.
  std::optional<std::pair<int, int>> size;
  // Windowed, for tests and captures: leave after this many real seconds, saving the last frame shown.
  std::optional<double> quitAfter;
  std::optional<std::string> windowScreenshot;
  bool frameStats = false;  // in a window: print frame times, CPU and memory at the end
  std::optional<std::string> assets;
};

struct ParsedCommandLine {
  AppOptions options;
  // Set when the program should stop at once with this status (help, version, a usage error);
  // `message` is what to print then, to stdout for 0 and stderr otherwise.
  std::optional<int> exitStatus;
  std::string message;
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The assets folder: --assets, else ORVALEN_ASSETS, else the source tree's assets folder this build
// was made from (ORVALEN_SOURCE_DIR/assets) when it exists, else ./assets.
std::string ResolveAssetsDir(const std::optional<std::string>& commandLine);

}  // namespace orv
