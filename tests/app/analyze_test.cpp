// The fairness analysis on small courses made here, whose windows follow from the hero's numbers by
// hand: he runs 10 units a game second at the level's time scale of 0.95 (0.158 units a frame), a jump
// sets his upward speed to 15 under a gravity of 9.81 x 3.5, and his box is 0.8 wide.
#include "app/analyze.h"

#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/game_runner.h"
#include "game/level/level_fixture.h"
#include "platform/render/bitmap.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

constexpr float kGroundTop = -3.5f;

// The small level with its ground cut at [gapFrom, gapTo], a pit's kill area `depth` below the ground's
// top filling the gap, and the start control a real level has (the first jump starts the run).
nlohmann::json PitCourse(float gapFrom, float gapTo, float depth) {
  nlohmann::json level = SmallLevel();
  auto& objects = level["objects"];
  for (auto it = objects.begin(); it != objects.end();)
    it = (*it)["name"] == "Ground" ? objects.erase(it) : it + 1;
  objects.push_back(Ground(-20, gapFrom));
  objects.push_back(Ground(gapTo, 120));
  objects.push_back({{"name", "PitHole"},
                     {"transform", {{"position", {(gapFrom + gapTo) / 2, kGroundTop - depth - 1.5f, 0}}}},
                     {"components",
                      {{{"type", "Rigidbody2D"}, {"bodyType", "static"}},
                       {{"type", "BoxCollider2D"}, {"size", {gapTo - gapFrom, 3}}, {"isTrigger", true}},
                       {{"type", "PitHole"}}}}});
  objects.push_back({{"name", "StartControl"}, {"components", {{{"type", "StartRunning"}}, {{"type", "PressToStart"}}}}});
  return level;
}

// The run starts with the press at frame 30; the hero leaves x -5 in frame 31.
int FrameAt(float x) { return 31 + static_cast<int>(std::lround((x + 5) / (10 * 0.95f / 60))); }

Result<LevelAnalysis> Analyze(const nlohmann::json& course, std::vector<int> jumps, int jobs = 2) {
  Replay replay;
  replay.scene = "PitCourse";
  replay.frames = 420;
  replay.jump = {30};
  replay.jump.insert(jumps.begin(), jumps.end());
  AnalyzeOptions options;
  options.jobs = jobs;
  options.prepare = [&](GameRunner& runner) { runner.engine().sceneManager().SetSceneSource("PitCourse", course); };
  return AnalyzeReplay(fs::path(ORVALEN_SOURCE_DIR) / "assets", replay, options);
}

TEST(Analyze, APitsWindowIsWhereOneJumpStillClearsIt) {
  // The earliest take-off lands the box's front on the far side: a jump spans 43 physics steps of
  // 0.02 game s (8.6 units), so from x = gapTo - 0.4 - 8.6. The latest is a jump made while falling
  // from the lip (the box leaves it at gapFrom + 0.4) just before the feet reach the kill area `depth`
  // below: sqrt(2 depth / 34.3) game s later.
  struct Case {
    float from, to, depth;
  };
  for (const Case c : {Case{10, 14, 1.0f}, Case{10, 16, 1.0f}, Case{10, 14, 0.5f}}) {
    SCOPED_TRACE("a pit from " + std::to_string(c.from) + " to " + std::to_string(c.to) + ", kill area " +
                 std::to_string(c.depth) + " down");
    const float earliestX = c.to - 0.4f - 8.6f;
    const float latestX = c.from + 0.4f + 10 * std::sqrt(2 * c.depth / (9.81f * 3.5f));
    auto made = Analyze(PitCourse(c.from, c.to, c.depth), {FrameAt((earliestX + latestX) / 2)});
    ASSERT_TRUE(made.ok()) << made.error();
    const LevelAnalysis& a = made.value();
    ASSERT_EQ(a.obstacles.size(), 1u);
    EXPECT_EQ(a.obstacles[0].kind, ObstacleKind::Pit);
    EXPECT_NEAR(a.obstacles[0].x0, c.from, 0.01);
    EXPECT_NEAR(a.obstacles[0].x1, c.to, 0.01);
    ASSERT_EQ(a.obstacles[0].answer, 0);
    ASSERT_EQ(a.answers.size(), 1u);
    const Answer& w = a.answers[0];
    ASSERT_TRUE(w.earliest.has_value());
    EXPECT_FALSE(w.withoutPress);
    EXPECT_FALSE(w.openBefore || w.openAfter) << "the scan reached its end: the window was not closed";
    // Within two frames (0.32 units) of the hand's figures; the physics steps fall unevenly on frames.
    EXPECT_NEAR(w.earliestX, earliestX, 0.35);
    EXPECT_NEAR(w.latestX, latestX, 0.35);
    EXPECT_NEAR(*w.earliest, FrameAt(earliestX), 2);
    EXPECT_NEAR(*w.latest, FrameAt(latestX), 2);
    EXPECT_NEAR(w.Ms(), (latestX - earliestX) / 9.5 * 1000, 40);
    EXPECT_EQ(a.Tightest(), 0);
    EXPECT_TRUE(AnalysisFaults(a, 100).empty());
    EXPECT_EQ(AnalysisFaults(a, w.Ms() + 1).size(), 1u) << "a limit above the window fails it";
  }
}

// Flat ground with a row of thorns from `from` to `to`, standing 0.2 out of the ground as the worlds' do.
nlohmann::json ThornsCourse(float from, float to) {
  nlohmann::json level = SmallLevel();
  level["objects"].push_back({{"name", "Spikes"},
                              {"layer", 9},
                              {"transform", {{"position", {(from + to) / 2, kGroundTop, 0}}}},
                              {"components",
                               {{{"type", "Rigidbody2D"}, {"bodyType", "static"}},
                                {{"type", "BoxCollider2D"}, {"size", {to - from, 0.4f}}, {"isTrigger", true}},
                                {{"type", "Spike"}}}}});
  level["objects"].push_back({{"name", "StartControl"}, {"components", {{{"type", "StartRunning"}}, {{"type", "PressToStart"}}}}});
  return level;
}

TEST(Analyze, ThornsWindowIsWhereOneJumpStillClearsThem) {
  // The box's back must come down past the row's end (the jump spans 8.6 units), and its front must be
  // 0.2 up before it reaches the row's start (rising 0.2 takes 0.014 game s, 0.14 units).
  for (const float width : {2.0f, 4.0f}) {
    SCOPED_TRACE("thorns " + std::to_string(width) + " wide");
    const float from = 10, to = 10 + width;
    const float earliestX = to + 0.4f - 8.6f, latestX = from - 0.4f - 0.14f;
    auto made = Analyze(ThornsCourse(from, to), {FrameAt((earliestX + latestX) / 2)});
    ASSERT_TRUE(made.ok()) << made.error();
    const LevelAnalysis& a = made.value();
    ASSERT_EQ(a.obstacles.size(), 1u);
    EXPECT_EQ(a.obstacles[0].kind, ObstacleKind::Thorns);
    ASSERT_EQ(a.answers.size(), 1u);
    const Answer& w = a.answers[0];
    ASSERT_TRUE(w.earliest.has_value());
    EXPECT_NEAR(w.earliestX, earliestX, 0.35);
    EXPECT_NEAR(w.latestX, latestX, 0.35);
  }
}

TEST(Analyze, AScanInOneProcessFindsWhatTwoFind) {
  const auto course = PitCourse(10, 14, 1.0f);
  auto one = Analyze(course, {FrameAt(9)}, 1), two = Analyze(course, {FrameAt(9)}, 2);
  ASSERT_TRUE(one.ok() && two.ok());
  ASSERT_EQ(one.value().answers.size(), 1u);
  ASSERT_EQ(two.value().answers.size(), 1u);
  EXPECT_EQ(one.value().answers[0].earliest, two.value().answers[0].earliest);
  EXPECT_EQ(one.value().answers[0].latest, two.value().answers[0].latest);
}

TEST(Analyze, APitNoJumpClearsIsAFault) {
  // Eleven units: more than a jump spans, and the replay has no second jump.
  auto made = Analyze(PitCourse(10, 21, 1.0f), {FrameAt(9)});
  ASSERT_TRUE(made.ok()) << made.error();
  const LevelAnalysis& a = made.value();
  ASSERT_EQ(a.answers.size(), 1u);
  EXPECT_FALSE(a.answers[0].earliest.has_value());
  const auto faults = AnalysisFaults(a, 100);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("gets the hero past"), std::string::npos) << faults[0];
  std::ostringstream table;
  PrintAnalysis(a, 100, table);
  EXPECT_NE(table.str().find("CANNOT BE PASSED"), std::string::npos) << table.str();
}

TEST(Analyze, WithTheSecondJumpTheWidePitHasAWindow) {
  // The same eleven units with a second jump 25 frames after the first: the pair moves as one answer.
  auto made = Analyze(PitCourse(10, 21, 1.0f), {FrameAt(9), FrameAt(9) + 25});
  ASSERT_TRUE(made.ok()) << made.error();
  const LevelAnalysis& a = made.value();
  ASSERT_EQ(a.answers.size(), 1u);
  EXPECT_EQ(a.answers[0].presses.size(), 2u);
  ASSERT_TRUE(a.answers[0].earliest.has_value());
  EXPECT_LE(*a.answers[0].earliest, FrameAt(9));
  EXPECT_GE(*a.answers[0].latest, FrameAt(9));
}

TEST(Analyze, TheCommandLine) {
  std::ostringstream out, err;
  EXPECT_EQ(RunApp({"analyze"}, out, err), 2);
  EXPECT_NE(err.str().find("name a world, or --all"), std::string::npos) << err.str();
  std::ostringstream out2, err2;
  EXPECT_EQ(RunApp({"analyze", "nowhere"}, out2, err2), 2);
  EXPECT_NE(err2.str().find("no replay for \"nowhere\""), std::string::npos) << err2.str();
  std::ostringstream out3, err3;
  EXPECT_EQ(RunApp({"analyze", "forest", "--jobs", "0"}, out3, err3), 2);
}

TEST(Analyze, TheChartIsAPicture) {
  auto made = Analyze(PitCourse(10, 14, 1.0f), {FrameAt(9)});
  ASSERT_TRUE(made.ok()) << made.error();
  TempDir dir;
  const fs::path file = dir.path() / "chart.png";
  const Status written = WriteAnalysisChart(made.value(), 100, fs::path(ORVALEN_SOURCE_DIR) / "assets", file);
  ASSERT_TRUE(written.ok()) << written.error();
  auto picture = Bitmap::LoadFile(file.string());
  ASSERT_TRUE(picture.ok()) << picture.error();
  EXPECT_EQ(picture.value().width, 1600);
  // The pit's bar is drawn in the pit's blue somewhere along the level.
  int blue = 0;
  for (int y = 0; y < picture.value().height; ++y)
    for (int x = 0; x < picture.value().width; ++x) {
      const Rgba8 c = picture.value().At(x, y);
      blue += c.b > 200 && c.r < 120 && c.g > 130 && c.g < 190;
    }
  EXPECT_GT(blue, 1000);
}

}  // namespace
}  // namespace orv::test
