/*
 * Turns a parsed command line into one run of the program and its exit status. RunApp hands each
 * mode to its runner, after checking the assets folder and scene names for the tool modes. A
 * headless run first passes through Plan, which settles the assets, replay, scene, seed and data
 * folder, and only then is a GameRunner made, loaded and stepped frame by frame. Mistakes in the
 * command give status 2, and failures of the run itself mostly give 1.
 */
#include "app/app.h"

#include <filesystem>
#include <tuple>

#include "app/analyze.h"
#include "app/command_line.h"
#include "app/game_runner.h"
#include "app/service_settings.h"
#include "app/state_hash.h"
#include "app/level_status.h"
#include "app/scenario_runner.h"
#include "app/scene_name.h"
#include "app/tools.h"
#include "app/windowed.h"
#include "app/world_shots.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/data_directory.h"

namespace orv {

namespace fs = std::filesystem;

// Read before each frame of a plain headless run. Setting it lets the current frame finish, and
// the summary and the screenshot result are still printed. It is atomic so that it can be set from
// outside the thread that runs the loop.
std::atomic<bool> gStopRequested{false};

// Loads the replay named by --replay and refuses it when the run could not follow it. --scene and
// --seed may be given beside it only if they repeat the replay's own values. The result is either
// a replay whose scene has a file under the assets folder or an error text, which Plan reports as
// a usage error.
Result<Replay> LoadReplayForRun(const AppOptions& o, const fs::path& assets) {
  using R = Result<Replay>;
  // Passing an error code makes the file checks answer false instead of throwing when a path
  // cannot be read.
  std::error_code ec;
  if (!o.replay) return R::Fail("no --replay given");
  if (!fs::is_regular_file(*o.replay, ec)) return R::Fail("--replay " + *o.replay + ": file not found");
  auto r = LoadReplay(*o.replay);
  if (!r.ok()) return r;
  const Replay& replay = r.value();
  // A replay reproduces a run only with its own scene and seed.
  if (o.scene && *o.scene != replay.scene)
    return R::Fail("--scene " + *o.scene + " is not the replay's scene \"" + replay.scene + "\"");
  if (o.seed && *o.seed != replay.seed)
    return R::Fail("--seed " + std::to_string(*o.seed) + " is not the replay's seed " + std::to_string(replay.seed));
  if (!fs::is_regular_file(assets / SceneManager::SceneFile(replay.scene), ec))
    return R::Fail("the replay's scene \"" + replay.scene + "\" has no file in " + assets.string());
  return r;
}

namespace {

constexpr int kUsage = 2;

// The result is false every time, so that Plan can report a mistake and give up in one return
// statement.
bool UsageError(std::ostream& err, const std::string& line) {
  err << "orvalen: " << line << "\n";
  return false;
}

// Everything the headless run needs, checked before anything runs, so a typo is a usage error.
struct HeadlessPlan {
  fs::path assets;
  fs::path dataDir;
  std::optional<Replay> replay;
  // Still empty after Plan when neither --scene nor a replay names a scene; RunHeadless then
  // decides by whether there is a scenario.
  std::optional<std::string> startScene;
  uint64_t seed = 1;
};

// Fills plan and returns true, or writes one line to err and returns false with plan only partly
// filled. The assets folder is settled first because the replay and scene checks look for files in
// it.
bool Plan(const AppOptions& o, std::ostream& err, HeadlessPlan& plan) {
  std::error_code ec;
  plan.assets = ResolveAssetsDir(o.assets);
  if (!fs::is_directory(plan.assets, ec)) return UsageError(err, "assets folder not found: " + plan.assets.string());
  if (o.scenario && !fs::is_regular_file(*o.scenario, ec)) return UsageError(err, "--scenario " + *o.scenario + ": file not found");
  if (o.scenario && o.frames) return UsageError(err, "--frames has no meaning with --scenario (the scenario says how long to run)");
  if (o.replay) {
    auto r = LoadReplayForRun(o, plan.assets);
    if (!r.ok()) return UsageError(err, r.error());
    plan.replay = std::move(r.value());
  }
  if (o.scene) {
    if (auto e = CheckSceneName(*o.scene); !e.empty()) return UsageError(err, "--scene: " + e);
    if (!fs::is_regular_file(plan.assets / SceneManager::SceneFile(*o.scene), ec))
      return UsageError(err, "--scene " + *o.scene + ": no scene file " + SceneManager::SceneFile(*o.scene) + " in " +
                                 plan.assets.string());
  }
  // The replay's values go in first and the options are laid over them. The two cannot disagree,
  // since LoadReplayForRun has already refused a different scene or seed.
  if (plan.replay) {
    plan.startScene = plan.replay->scene;
    plan.seed = plan.replay->seed;
  }
  if (o.scene) plan.startScene = o.scene;
  if (o.seed) plan.seed = *o.seed;
  // --data-dir, then ORVALEN_DATA_DIR, then the per-user data folder; made when missing.
  auto data = DataDirectory::Resolve(o.dataDir);
  if (!data.ok()) return UsageError(err, data.error());
  plan.dataDir = data.value().Path();
  return true;
}

// Sets the run up in a fixed order: service options before the scene loads, then the replay and
// the screenshot request before the first frame, so that both cover the run from its start.
// Returns 2 for a mistake in the options, 1 for a failure, and otherwise the scenario's status or
// 0.
int RunHeadless(const AppOptions& o, std::ostream& out, std::ostream& err) {
  HeadlessPlan plan;
  if (!Plan(o, err, plan)) return kUsage;
  // Verifying plays the replay as make-replay recorded it (a scratch data folder), not in the player's.
  if (o.verify) return RunVerify(plan.assets, *o.replay, *plan.replay, out, err);
  std::error_code ec;
  // A folder that already exists is no error here, so only a real failure ends the run.
  fs::create_directories(plan.dataDir, ec);
  if (ec) {
    err << "orvalen: cannot make the data folder " << plan.dataDir.string() << ": " << ec.message() << "\n";
    return 1;
  }
  RunnerOptions ro;
  ro.assetsRoot = plan.assets;
  ro.dataDir = plan.dataDir;
  ro.seed = plan.seed;
  ro.offline = o.offline;
  if (o.size) std::tie(ro.screenWidth, ro.screenHeight) = *o.size;
  GameRunner runner(ro);
  if (auto e = ApplyServiceOptions(runner.engine(), o.services); !e.empty()) {
    err << "orvalen: " << e << "\n";
    return 2;
  }

  // A scenario loads its own first scene unless one is named; a plain run starts at the start scene.
  if (!plan.startScene && !o.scenario) {
    // For example, a run with neither --scene, --replay nor --scenario asks the runner for its
    // start scene, while one with only --scenario skips this and the load below.
    auto start = runner.StartSceneName();
    if (!start.ok()) {
      err << "orvalen: " << start.error() << "\n";
      return 1;
    }
    plan.startScene = start.value();
  }
  if (plan.startScene) {
    if (auto s = runner.Load(*plan.startScene); !s.ok()) {
      err << "orvalen: " << s.error() << "\n";
      return 1;
    }
  }
  if (plan.replay) runner.SetReplay(*plan.replay);
  // Needs screenshotFrame to be set whenever screenshot is.
  if (o.screenshot) runner.RequestScreenshot(*o.screenshot, *o.screenshotFrame);

  int status = 0;
  if (o.scenario) {
    status = RunScenarioFile(runner, *o.scenario, out, err);
  } else {
    // With no length given (-1) the game runs until it is interrupted.
    // A run with nothing else to end it stops once its screenshot is taken.
    const int frames = o.frames ? *o.frames : plan.replay ? plan.replay->frames : o.screenshot ? *o.screenshotFrame : -1;
    // The game's own quit (the back key on the main menu) ends it too.
    while (!gStopRequested && !runner.engine().quitRequested() && (frames < 0 || runner.framesRun() < frames))
      runner.RunFrame();
  }
  out << "orvalen: " << runner.Summary() << "\n";
  PrintLevelStatus(runner.engine(), out);

  if (o.screenshot) {
    // Empty when the requested frame was never reached; otherwise it holds the outcome of saving,
    // which can itself be an error.
    const auto& shot = runner.screenshotResult();
    if (!shot) {
      err << "orvalen: --at " << *o.screenshotFrame << ": the run ended after " << runner.framesRun()
          << " frames, so no screenshot was taken\n";
      // max keeps a worse status from the scenario: 0 becomes 1, but 2 stays 2.
      status = std::max(status, 1);
    } else if (!shot->ok()) {
      err << "orvalen: " << shot->error() << "\n";
      status = std::max(status, 1);
    } else {
      out << "orvalen: screenshot of frame " << *o.screenshotFrame << " saved to " << *o.screenshot << "\n";
    }
  }
  return status;
}

}  // namespace

// Being noexcept, an exception that gets this far ends the process instead of reaching the caller,
// so failures have to come back as exit statuses.
int RunApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) noexcept {
  ParsedCommandLine parsed = ParseCommandLine(args);
  // Set when the command line alone settles the outcome. Its message goes to out for status 0 and
  // to err for any other.
  if (parsed.exitStatus) {
    (*parsed.exitStatus == 0 ? out : err) << parsed.message;
    return *parsed.exitStatus;
  }
  const AppOptions& o = parsed.options;
  switch (o.mode) {
    case AppOptions::Mode::Windowed:
      return RunWindowed(o, out, err);
    case AppOptions::Mode::Headless:
      return RunHeadless(o, out, err);
    case AppOptions::Mode::Validate:
    case AppOptions::Mode::MakeReplay:
    case AppOptions::Mode::Autoplay:
    case AppOptions::Mode::ContactSheet:
    case AppOptions::Mode::PitContrast:
    case AppOptions::Mode::Analyze: {
      const fs::path assets = ResolveAssetsDir(o.assets);
      std::error_code ec;
      if (!fs::is_directory(assets, ec)) {
        err << "orvalen: assets folder not found: " << assets.string() << "\n";
        return kUsage;
      }
      if (o.mode == AppOptions::Mode::ContactSheet || o.mode == AppOptions::Mode::PitContrast ||
          o.mode == AppOptions::Mode::Analyze) {
        // The names to check for whichever of the three modes is running. With --all the analyze
        // list is empty, so the loop below has nothing to check.
        const std::vector<std::string> worlds = o.mode == AppOptions::Mode::ContactSheet ? std::vector{o.sheetWorld}
                                                : o.mode == AppOptions::Mode::PitContrast ? o.pitWorlds
                                                                                          : o.analyzeWorlds;
        // A name becomes part of a file path (RunAnalyze appends ".json" to it), so a bad one is
        // refused before any path is built.
        for (const std::string& world : worlds)
          if (auto e = CheckSceneName(world); !e.empty()) {
            err << "orvalen: " << e << "\n";
            return kUsage;
          }
        if (o.mode == AppOptions::Mode::ContactSheet) return RunContactSheet(assets, o.sheetWorld, o.sheetFile, out, err);
        if (o.mode == AppOptions::Mode::PitContrast)
          return RunPitContrast(assets, o.pitWorlds, o.pitShots ? std::optional<fs::path>(*o.pitShots) : std::nullopt, out, err);
        // Designated initialisers must keep the order in which AnalyzeCommand declares its fields.
        return RunAnalyze(assets, {.worlds = o.analyzeWorlds, .all = o.analyzeAll, .limitMs = o.analyzeLimitMs,
                                   .chart = o.analyzeChart, .jobs = o.analyzeJobs},
                          out, err);
      }
      // Tested before the plain make-replay branch, which would go on to check a level name that
      // rehashing does not use.
      if (o.mode == AppOptions::Mode::MakeReplay && o.rehash) return WriteStateHashes(assets, *o.rehash, out, err);
      if (o.mode == AppOptions::Mode::MakeReplay) {
        if (auto e = CheckSceneName(o.replayLevel); !e.empty()) {
          err << "orvalen: " << e << "\n";
          return kUsage;
        }
        // The default place is the folder RunAnalyze reads, so a new replay can be analysed by its
        // level's name.
        const fs::path file = o.replayOut ? fs::path(*o.replayOut) : assets / "replays" / (o.replayLevel + ".json");
        return RunMakeReplay(assets, o.replayLevel, file, out, err);
      }
      // Only Validate and Autoplay get this far; the other modes of this case have returned above.
      return o.mode == AppOptions::Mode::Validate ? RunValidate(assets, out, err) : RunAutoplay(assets, out, err);
    }
  }
  // Each case above returns, so this is reached only by a mode that has none.
  return 1;
}

}  // namespace orv
