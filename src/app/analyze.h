// The fairness analysis (`orvalen analyze`): for every obstacle along a level's replay, the window of
// frames in which pressing jump (or action, where that is the answer) still gets the hero past it,
// starting from the state the replay reached there. A reference run finds the obstacles and which of
// the replay's presses answer them; then the replay is played again and, at each answer, the headless
// process forks: one child walks on without the answer, and at every frame of the scan it forks a
// judge that presses there and plays on until the hero is past or dead. Forking copies the whole game
// (scenes, the physics world, the random generator) exactly, so the windows are those of the real game.
// The definition of "past" is in docs/automation.md.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/replay.h"
#include "platform/core/result.h"

namespace orv {

class GameRunner;

constexpr double kFrameMs = 1000.0 / 60.0;  // one headless frame of real time
// The least window an obstacle may have: a good reaction to a seen obstacle takes far longer, but a
// press this exact is what a practised player can place.
constexpr double kDefaultWindowLimitMs = 100.0;

enum class ObstacleKind { Pit, Thorns, Enemy, Gear, BossAttack };
const char* ObstacleKindName(ObstacleKind kind);  // "pit", "thorns", "enemy", "gear", "boss attack"

struct Obstacle {
  std::string name;  // the object's name ("Spikes", "Robomb", "WitchWaterBullet(Clone)")
  ObstacleKind kind = ObstacleKind::Pit;
  float x0 = 0, x1 = 0;  // its extent along the level when the hero met it
  int metAt = 0;         // the frame of the reference run in which the hero met it (or struck it)
  int answer = -1;       // index into LevelAnalysis::answers; -1: passed with no press
};

// One answer of the replay: a jump (with the second jump taken before landing, moved with it) or an
// action, and the window found for it.
struct Answer {
  bool isAction = false;
  std::vector<int> presses;  // the replay's frames, first to last
  int scanFrom = 0, scanTo = 0;  // the frames tried for the first press
  // The window: the earliest and latest first press that still passes, the run of passing frames
  // around the replay's own press. Empty when no frame passes (not even the replay's: a fault).
  std::optional<int> earliest, latest;
  bool openBefore = false, openAfter = false;  // the window reaches the end of the scan on that side
  bool withoutPress = false;  // the hero passes with no press at all
  float earliestX = 0, latestX = 0;  // the hero's x in the reference run at those frames
  int Frames() const { return earliest ? *latest - *earliest + 1 : 0; }
  double Ms() const { return Frames() * kFrameMs; }
};

struct LevelAnalysis {
  std::string world;
  float startX = 0, goalX = 0;  // the spawn point's and the goal's x: the level's length
  std::vector<Obstacle> obstacles;  // in the order met
  std::vector<Answer> answers;      // in press order
  int framesTried = 0;              // judge runs forked
  // The answer with the shortest window among those that answer an obstacle; -1 when none.
  int Tightest() const;
};

struct AnalyzeOptions {
  int jobs = 2;  // scans run at once (each one process plus the judge it waits for)
  // For tests: called on the fresh runner before the replay's scene loads (to give it a scene source).
  std::function<void(GameRunner&)> prepare;
};

// Plays the replay and analyses it. An error when the scene does not load or a process cannot be made.
Result<LevelAnalysis> AnalyzeReplay(const std::filesystem::path& assetsRoot, const Replay& replay,
                                    const AnalyzeOptions& options = {});

// Several replays: one process a world, up to `jobs` at once (one world gets all `jobs` to itself);
// the analyses in the order given.
std::vector<Result<LevelAnalysis>> AnalyzeReplays(const std::filesystem::path& assetsRoot,
                                                  const std::vector<Replay>& replays, int jobs);

// The table of obstacles and their windows, then the tightest.
void PrintAnalysis(const LevelAnalysis& analysis, double limitMs, std::ostream& out);
// The windows along the level's length as a PNG: one bar an obstacle, its height the window.
Status WriteAnalysisChart(const LevelAnalysis& analysis, double limitMs, const std::filesystem::path& assetsRoot,
                          const std::filesystem::path& file);
// The faults of an analysis against the limit, one line each ("pit at x 112.0: 83 ms, under 100 ms").
std::vector<std::string> AnalysisFaults(const LevelAnalysis& analysis, double limitMs);

// `orvalen analyze <world>|--all [--limit-ms MS] [--chart FILE|DIR] [--jobs N]`: exit 0 when every
// obstacle's window is at least the limit, 1 when one is shorter or cannot be passed, 2 usage.
struct AnalyzeCommand {
  std::vector<std::string> worlds;  // empty with --all: every replay under assets/replays
  bool all = false;
  double limitMs = kDefaultWindowLimitMs;
  std::optional<std::string> chart;  // a PNG for one world, a folder for --all
  int jobs = 2;
};
int RunAnalyze(const std::filesystem::path& assetsRoot, const AnalyzeCommand& command, std::ostream& out,
               std::ostream& err);

}  // namespace orv
