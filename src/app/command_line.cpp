/*
 * Turns the arguments into AppOptions with CLI11 and finds the assets folder. Options are bound to
 * fields of the result, so parsing fills them directly; what CLI11 can't express, such as the mode
 * and rules across several options, is settled after the parse. Nothing is printed and the process
 * isn't ended here: help, version and usage errors come back as an exit status and a message for
 * the caller to act on.
 */
#include "app/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "app/app_info.h"

namespace orv {

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  // A reference into the returned object: each option bound below writes through it while
  // app.parse runs.
  AppOptions& o = parsed.options;
  CLI::App app{"Orvalen: a 2D auto-running action game", "orvalen"};
  app.set_version_flag("--version", std::string("orvalen ") + AppVersion());

  // Kept local because it is only one input to the mode, which is chosen after the parse when the
  // subcommand is known.
  bool headless = false;
  app.add_flag("--headless", headless, "Run without a window or sound device, deterministically");
  app.add_option("--scene", o.scene, "Start with this scene instead of the first of scenes/build.json");
  app.add_option("--frames", o.frames, "Stop after this many frames of 1/60 s")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", o.seed, "Seed of the game's random numbers");
  app.add_option("--data-dir", o.dataDir, "Folder for the save file, preferences and service state");
  app.add_option("--replay", o.replay, "Play a recorded run (JSON)");
  app.add_flag("--verify", o.verify, "With --replay: fail at the first state hash that differs from the recorded run");
  app.add_option("--scenario", o.scenario, "Run a scenario file and exit 0 when every check passes");
  app.add_flag("--offline", o.offline, "The network is unreachable for the services");
  app.add_option("--service", o.services, "A service setting, as in scenarios: \"games signin fail\" (repeatable)");
  auto* shot = app.add_option("--screenshot", o.screenshot, "Save the frame given by --at as a PNG");
  auto* at = app.add_option("--at", o.screenshotFrame, "The frame (1 is the first) of --screenshot")->check(CLI::PositiveNumber);
  // Each needs the other, so --screenshot without --at is a usage error, and so is --at without
  // --screenshot.
  shot->needs(at);
  at->needs(shot);
  app.add_option("--assets", o.assets, "The assets folder");
  std::string size;
  app.add_option("--size", size, "Pixel size WxH: of the headless frame (1920x1080) or the window")
      ->check([](const std::string& text) -> std::string {
        // A CLI11 check answers an empty string for a good value and the error text otherwise.
        int w = 0, h = 0;
        char x = 0, extra = 0;
        // The fourth conversion catches trailing text: "1920x1080" converts three items and
        // passes, "1920x1080p" converts four and "1920x" two, so both are refused. The range test
        // comes last because w and h mean something only once three items were read.
        if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 16 ||
            h < 16 || w > 16384 || h > 16384)
          return "expected WIDTHxHEIGHT, each 16 to 16384 (like 1920x1080), got \"" + text + "\"";
        return "";
      });
  app.add_option("--quit-after", o.quitAfter, "In a window: quit after this many seconds")->check(CLI::PositiveNumber);
  app.add_option("--window-screenshot", o.windowScreenshot, "In a window: save the last frame shown as a PNG");
  app.add_flag("--frame-stats", o.frameStats,
               "In a window: print frames per second, frame times, CPU and memory when it closes");

  auto* validate = app.add_subcommand("validate", "Load every scene and template and list every error");
  auto* autoplay = app.add_subcommand("autoplay", "Play every level that has a replay and report each");
  auto* makeReplay = app.add_subcommand("make-replay", "Play a level with the autopilot and write the replay it made");
  auto* level = makeReplay->add_option("level", o.replayLevel, "The level scene");
  auto* out = makeReplay->add_option("--out", o.replayOut, "The replay file (default: assets/replays/<level>.json)");
  auto* rehash = makeReplay->add_option("--rehash", o.rehash, "Play this replay and write its state hashes, inputs unchanged");
  // Rehashing takes its input from the given file, so a level name or --out beside it is a usage
  // error.
  rehash->excludes(level)->excludes(out);
  auto* sheet = app.add_subcommand("contact-sheet", "Play a world's replay and save it at 5, 25, 50, 75 and 95% in one picture");
  sheet->add_option("world", o.sheetWorld, "The world (its level scene and replay)")->required();
  sheet->add_option("file", o.sheetFile, "The PNG to write")->required();
  auto* pits = app.add_subcommand("pit-contrast", "Measure how well every pit of the worlds stands out from the ground");
  pits->add_option("worlds", o.pitWorlds, "The worlds to measure (default: every world with a replay)");
  pits->add_option("--shots", o.pitShots, "Save each frame measured here, the areas outlined");
  auto* analyze = app.add_subcommand("analyze", "For every obstacle along a world's replay, the frames in which a press still gets past");
  auto* analyzeWorlds = analyze->add_option("world", o.analyzeWorlds, "The worlds (their replays under assets/replays)");
  // Either names or --all, never both; that neither was given is caught after the parse.
  analyze->add_flag("--all", o.analyzeAll, "Every world that has a replay")->excludes(analyzeWorlds);
  analyze->add_option("--limit-ms", o.analyzeLimitMs, "Fail when a window is shorter than this (default 100)")
      ->check(CLI::PositiveNumber);
  analyze->add_option("--chart", o.analyzeChart, "Write the chart of the windows: a PNG for one world, a folder for --all");
  analyze->add_option("--jobs", o.analyzeJobs, "Scans at once (default 2)")->check(CLI::Range(1, 64));
  // A subcommand doesn't accept its parent's options after its own name, so each gets --assets
  // again, bound to the same field. Both "--assets DIR validate" and "validate --assets DIR" then
  // work.
  for (auto* sub : {validate, autoplay, makeReplay, sheet, pits, analyze}) sub->add_option("--assets", o.assets, "The assets folder");
  // None is allowed because the plain command line runs the game; two subcommands together are
  // refused.
  app.require_subcommand(0, 1);

  // CLI11 wants argv order reversed in a vector.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  // CLI11 reports help and version by throwing types derived from ParseError, so their handlers
  // must stand before the general one; otherwise --help would end with status 2.
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    parsed.exitStatus = 0;
    parsed.message = app.help();
    return parsed;
  } catch (const CLI::CallForVersion&) {
    parsed.exitStatus = 0;
    parsed.message = std::string("orvalen ") + AppVersion() + "\n";
    return parsed;
  } catch (const CLI::ParseError& e) {
    parsed.exitStatus = 2;
    parsed.message = std::string("orvalen: ") + e.what() + " (see orvalen --help)\n";
    return parsed;
  }
  // The check has already accepted this text, so the second scan needs no test of its result:
  // "1280x720" gives the pair 1280, 720. Without --size the option stays empty, which leaves the
  // default to the run.
  if (!size.empty()) {
    int w = 0, h = 0;
    char x = 0;
    std::sscanf(size.c_str(), "%d%c%d", &w, &x, &h);
    o.size = std::make_pair(w, h);
  }
  // At most one subcommand can have been parsed, so the order of these tests doesn't matter.
  // --headless decides only when there is none.
  if (validate->parsed()) o.mode = AppOptions::Mode::Validate;
  else if (autoplay->parsed()) o.mode = AppOptions::Mode::Autoplay;
  else if (makeReplay->parsed()) o.mode = AppOptions::Mode::MakeReplay;
  else if (sheet->parsed()) o.mode = AppOptions::Mode::ContactSheet;
  else if (pits->parsed()) o.mode = AppOptions::Mode::PitContrast;
  else if (analyze->parsed()) o.mode = AppOptions::Mode::Analyze;
  else o.mode = headless ? AppOptions::Mode::Headless : AppOptions::Mode::Windowed;
  // Neither the level nor --rehash can be marked required, since each stands in for the other.
  // CLI11 refuses both together and this refuses neither.
  if (o.mode == AppOptions::Mode::MakeReplay && o.replayLevel.empty() && !o.rehash) {
    parsed.exitStatus = 2;
    parsed.message = "orvalen: make-replay: name a level, or --rehash FILE (see orvalen --help)\n";
  } else if (o.mode == AppOptions::Mode::Analyze && o.analyzeWorlds.empty() && !o.analyzeAll) {
    parsed.exitStatus = 2;
    parsed.message = "orvalen: analyze: name a world, or --all (see orvalen --help)\n";
  } else if (o.mode == AppOptions::Mode::Analyze && o.analyzeWorlds.size() > 1 && o.analyzeChart) {
    // "analyze a b --chart f" ends here, as one file can't hold two charts. With --all the list of
    // names is empty, so a folder passes.
    parsed.exitStatus = 2;
    parsed.message = "orvalen: analyze: --chart FILE takes one world (with --all it names a folder)\n";
  } else if (o.verify && (!o.replay || o.mode != AppOptions::Mode::Headless)) {
    // Tested against the final mode, so --verify is refused in a window and with any subcommand,
    // even when --replay is given.
    parsed.exitStatus = 2;
    parsed.message = "orvalen: --verify needs --headless --replay FILE (see orvalen --help)\n";
  }
  return parsed;
}

// The first source that is set wins, and a folder from --assets or the environment is returned
// without a look at the disk. Only the source tree's folder is tested for existence.
std::string ResolveAssetsDir(const std::optional<std::string>& commandLine) {
  if (commandLine) return *commandLine;
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv("ORVALEN_ASSETS"); env && *env) return env;
  const std::filesystem::path source = std::filesystem::path(ORVALEN_SOURCE_DIR) / "assets";
  std::error_code ec;
  // With the error code, a failed lookup answers false instead of throwing, and the search falls
  // through to a folder relative to the working directory.
  if (std::filesystem::is_directory(source, ec)) return source.string();
  return "assets";
}

}  // namespace orv
