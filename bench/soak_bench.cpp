// Soak: a long headless session of the whole game on one engine, the way a player spends an evening:
// the start scene once, then world after world half the level, a death, a continue for a heart from
// the lantern, and a run that clears the level (its replay). Prints the resident memory after the first round (warm-up: every world,
// template and clip loaded once) and at the end, and how far the end is from the start.
//   soak_bench [game minutes, default 60]
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_runner.h"
#include "app/replay.h"
#include "app/scenario.h"
#include "app/scenario_runner.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"

namespace {

namespace fs = std::filesystem;
using orv::GameRunner;

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Runs scenario lines on the game; answers the number of failed checks and actions.
int RunLines(GameRunner& game, const std::string& text) {
  const orv::ParsedScenario parsed = orv::ParseScenario(text);
  if (!parsed.errors.empty()) {
    std::fprintf(stderr, "soak: %s\n", parsed.errors.front().c_str());
    std::exit(2);
  }
  std::ostringstream out, err;
  return orv::ScenarioRunner(game, "soak", out, err).Run(parsed.commands).failures;
}

// The first `frames` frames of a replay, its presses on the frames it lists.
void Play(GameRunner& game, const orv::Replay& r, int frames) {
  for (int f = 1; f <= frames; ++f) {
    r.PressFor(f, game.engine().input());
    game.RunFrame();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const double minutes = argc > 1 ? std::atof(argv[1]) : 60.0;
  const fs::path source = ORVALEN_SOURCE_DIR;
  std::string folder = (fs::temp_directory_path() / "orvalen-soak-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;

  orv::RunnerOptions options;
  options.assetsRoot = source / "assets";
  options.dataDir = folder;
  options.echoLog = false;
  GameRunner game(options);

  std::vector<orv::Replay> replays;
  for (const char* world : {"forest", "raincity", "graveyard", "library", "factory", "prison"}) {
    auto replay = orv::LoadReplay(source / "assets/replays" / (std::string(world) + ".json"));
    if (!replay) {
      std::fprintf(stderr, "soak: %s\n", replay.error().c_str());
      return 1;
    }
    replays.push_back(std::move(replay).value());
  }

  std::printf("soak: RSS at the start %.1f MB\n", ResidentMegabytes());
  std::fflush(stdout);
  RunLines(game, "load Start\nframes 3\nclick CloseGuideButton\nframes 2\n");
  const long long target = static_cast<long long>(minutes * 60.0 * 60.0);
  double startMb = 0;
  int rounds = 0, clears = 0, deaths = 0, continues = 0, failures = 0;
  while (game.framesRun() < target || rounds < 2) {
    for (const orv::Replay& r : replays) {
      // Half the level (past its first lantern), a death and a continue for a heart from the lantern.
      game.engine().random().Seed(r.seed);
      failures += RunLines(game, "load " + r.scene + "\ncall CheckPointData CheckPointData SetDefaultCheckPoint\nload " +
                                     r.scene + "\nset PlayerData PlayerData heart 1\n");
      Play(game, r, r.frames / 2);
      failures += RunLines(game, "call Orvalen HeroController Dead\nseconds 4\n");
      if (game.engine().sceneManager().IsLoaded("GameOver")) {
        ++deaths;
        failures += RunLines(game, "click ContinueButton\nframes 30\n");
        if (!game.engine().sceneManager().IsLoaded("GameOver")) ++continues;
      }
      // The replay was made in a fresh run with its own seed: the same seed makes the same level.
      game.engine().random().Seed(r.seed);
      // A new world starts at its beginning, as the menus see to: the last world's checkpoint goes.
      failures += RunLines(game, "load " + r.scene + "\ncall CheckPointData CheckPointData SetDefaultCheckPoint\n" +
                                     "load " + r.scene + "\n");
      Play(game, r, r.frames + 120);
      if (game.engine().sceneManager().IsLoaded("GameClear")) ++clears;
    }
    ++rounds;
    if (rounds == 1) startMb = ResidentMegabytes();
  }
  const double endMb = ResidentMegabytes();
  std::printf("soak: %d rounds of the six worlds, %.1f game minutes (%d frames) in %.0f s wall\n", rounds,
              game.framesRun() / 3600.0, game.framesRun(), game.wallSeconds());
  std::printf("soak: %d deaths, %d continues, %d clears, %d scenario failures\n", deaths, continues, clears, failures);
  std::printf("soak: RSS after the first round %.1f MB, at the end %.1f MB (%+.1f %%)\n", startMb, endMb,
              startMb > 0 ? 100.0 * (endMb - startMb) / startMb : 0.0);
  std::error_code ec;
  fs::remove_all(folder, ec);
  return 0;
}
