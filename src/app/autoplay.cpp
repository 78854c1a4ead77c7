/*
 * Plays each .json file of the replays folder in turn, in a GameRunner of its own, and prints one
 * line per level that ran. For each file the order is load the replay, load its scene, note the
 * bosses, play the recorded frames, then read the level's status from the engine. A replay that
 * can't be read or a scene that won't load counts as failed, and the loop goes on to the next
 * file.
 */
#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include "app/boss_kinds.h"
#include "app/game_runner.h"
#include "app/level_status.h"
#include "app/tools.h"

namespace orv {

namespace fs = std::filesystem;

namespace {
std::string OrUnknown(const std::optional<int>& v, const char* suffix = "") {
  return v ? std::to_string(*v) + suffix : std::string("?");
}
}  // namespace

int RunAutoplay(const fs::path& assetsRoot, std::ostream& out, std::ostream& err) {
  const fs::path dir = assetsRoot / "replays";
  std::vector<fs::path> files;
  std::error_code ec;
  if (fs::is_directory(dir, ec))
    for (const auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified; sorting keeps the report in the same order from run to run.
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    out << "autoplay: no replays in " << dir.string() << "\n";
    return 0;
  }
  // Levels save as they are played: keep that away from the player's own data folder.
  const fs::path scratch = fs::temp_directory_path() / ("orvalen-autoplay-" + std::to_string(::getpid()));
  int failed = 0, cleared = 0, unreported = 0;
  for (const auto& file : files) {
    auto replay = LoadReplay(file);
    if (!replay.ok()) {
      err << "autoplay: " << replay.error() << "\n";
      ++failed;
      continue;
    }
    const Replay& r = replay.value();
    const fs::path data = scratch / file.stem();
    // A folder per replay, named after the file without its extension, so one level's save doesn't
    // reach the next.
    fs::create_directories(data, ec);
    GameRunner runner(ToolRunOptions(assetsRoot, data, r.seed));
    if (auto s = runner.Load(r.scene); !s.ok()) {
      err << "autoplay: " << file.filename().string() << ": " << s.error() << "\n";
      ++failed;
      continue;
    }
    // Between Load and RunFrames on purpose: the search needs the loaded scene, and a boss removed
    // during play could not be found afterwards.
    const BossWatch bosses = BossWatch::Take(runner.engine());
    runner.SetReplay(r);
    runner.RunFrames(r.frames);
    const LevelStatus status = ReadLevelStatus(runner.engine());
    const double fps = runner.wallSeconds() > 0 ? runner.framesRun() / runner.wallSeconds() : 0;
    char line[320];
    std::snprintf(line, sizeof line, "%-12s %-11s progress %4s  essences %s/%s  %-13s  %.2f game s  %.0f frames/s",
                  r.scene.c_str(), !status.cleared ? "cleared ?" : *status.cleared ? "cleared" : "NOT cleared",
                  OrUnknown(status.progress, "%").c_str(), OrUnknown(status.lightEssence).c_str(),
                  OrUnknown(status.maxLightEssence).c_str(), bosses.Describe().c_str(), runner.engine().time().time,
                  fps);
    out << line << "\n";
    // An empty `cleared` means the game gave no answer; it is counted apart and doesn't turn the
    // exit status to 1.
    if (!status.cleared) ++unreported;
    else if (*status.cleared) ++cleared;
    else ++failed;
  }
  fs::remove_all(scratch, ec);
  out << "autoplay: " << files.size() << " levels, " << cleared << " cleared, " << failed << " failed, " << unreported
      << " not reported by the game\n";
  return failed ? 1 : 0;
}

}  // namespace orv
