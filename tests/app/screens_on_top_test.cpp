// What only the picture shows: a screen that asked for a notice does not hide it, the games service's
// screens hide the menu under them, and a tutorial hint neither overflows its pill nor shows through an
// overlay. Each case plays the real game headless, as a scenario does, and compares screenshots.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/game_runner.h"
#include "app/replay.h"
#include "game/hero/hero_controller.h"
#include "app/scenario_runner.h"
#include "platform/render/bitmap.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

struct Box {
  int x0, y0, x1, y1;  // pixels of a 1920x1080 frame, top-left origin, end exclusive
};

// The share of the box's pixels whose colour differs by more than `tolerance` between the two pictures.
double Changed(const Bitmap& a, const Bitmap& b, Box box, int tolerance = 24) {
  int changed = 0, total = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x, ++total) {
      const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
      if (d > tolerance) ++changed;
    }
  return total ? static_cast<double>(changed) / total : 0;
}

// One headless game over the real assets and a data folder of its own.
class HeadlessGame {
 public:
  HeadlessGame() {
    RunnerOptions options;
    options.assetsRoot = fs::path(ORVALEN_SOURCE_DIR) / "assets";
    options.dataDir = data_.path();
    options.echoLog = false;
    runner_ = std::make_unique<GameRunner>(options);
  }

  // Runs scenario lines; every check in them must pass.
  void Play(const std::string& lines) {
    const std::string name = "part" + std::to_string(++parts_) + ".scn";
    files_.Write(name, lines);
    std::ostringstream out, err;
    ASSERT_EQ(RunScenarioFile(*runner_, files_.path() / name, out, err), 0) << err.str() << out.str();
  }

  // The next frame, as a screenshot would save it.
  Bitmap Shot() {
    const fs::path file = files_.path() / ("shot" + std::to_string(++shots_) + ".png");
    runner_->RequestScreenshot(file, runner_->framesRun() + 1);
    runner_->RunFrame();
    EXPECT_TRUE(runner_->screenshotResult() && runner_->screenshotResult()->ok());
    auto bitmap = Bitmap::LoadFile(file.string());
    EXPECT_TRUE(bitmap.ok()) << bitmap.error();
    return bitmap.ok() ? std::move(bitmap.value()) : Bitmap(1, 1);
  }

  // The forest from its replay up to `frame` (the hints show in its first stretch).
  void PlayForest(int frame, bool withHints) {
    auto replay = LoadReplay(fs::path(ORVALEN_SOURCE_DIR) / "assets/replays/forest.json");
    ASSERT_TRUE(replay.ok()) << replay.error();
    ASSERT_TRUE(runner_->Load("forest").ok());
    runner_->SetReplay(replay.value());
    runner_->RunFrame();
    if (!withHints) runner_->engine().Find("TutorialText")->SetActive(false);
    runner_->RunFrames(frame - 1);
  }

  Engine& engine() { return runner_->engine(); }
  GameRunner& runner() { return *runner_; }

 private:
  TempDir data_, files_;
  std::unique_ptr<GameRunner> runner_;
  int parts_ = 0, shots_ = 0;
};

TEST(ScreensOnTop, TheNotReadyNoticeShowsOverTheDailyPopUpThatAskedForIt) {
  HeadlessGame game;
  game.Play(R"(load Start
service ads load fail
frames 10
click CloseGuideButton
frames 1
click ShopButton
frames 40
expect-object DailyRewardPopUp present
)");
  const Bitmap before = game.Shot();
  game.Play(R"(click WatchButton
frames 2
expect-object DailyRewardPopUp/Notice present
)");
  const Bitmap after = game.Shot();
  // The notice's banner: 1240 x 130 canvas units, 320 above the bottom edge, centred.
  EXPECT_GT(Changed(before, after, {360, 640, 1560, 750}), 0.5);
}

// The games service's screens are opaque panels: with the menu's title and buttons hidden behind it,
// not one pixel of the panel changes.
TEST(ScreensOnTop, TheGamesServiceScreensHideTheMenuUnderThem) {
  for (const char* screen : {"Achievements", "Leaderboards"}) {
    SCOPED_TRACE(screen);
    HeadlessGame game;
    game.Play(std::string(R"(load Start
frames 10
click CloseGuideButton
frames 1
click )") + (std::string(screen) == "Achievements" ? "AchievementsButton" : "LeaderboardButton") + R"(
frames 3
expect-object )" + screen + R"(Screen present
)");
    const Bitmap over = game.Shot();
    game.Play("set MainPanel GameObject active false\nframes 1\n");
    const Bitmap bare = game.Shot();
    // The panel: 1400 x 1010 canvas units at the centre, less its rounded corners.
    EXPECT_EQ(Changed(over, bare, {300, 75, 1620, 1005}, 0), 0.0);
    // ...while what lies around it, under the veil, is the menu (the check can fail).
    EXPECT_GT(Changed(over, bare, {0, 0, 1920, 1080}, 0), 0.0);
  }
}

// The pill of the tutorial hint and the gap between its right end and the shield counter, in pixels.
constexpr Box kHintPill{320, 200, 1600, 340};
constexpr Box kRightOfPill{1615, 200, 1735, 330};

TEST(ScreensOnTop, ALongHintWrapsWithinItsPill) {
  HeadlessGame game;
  game.PlayForest(1150, true);
  const Bitmap shot = game.Shot();
  ASSERT_EQ(shot.width, 1920);
  // The hint's gold letters: none past the pill's end, where the one-line text ran over the counter.
  int gold = 0;
  for (int y = kRightOfPill.y0; y < kRightOfPill.y1; ++y)
    for (int x = kRightOfPill.x0; x < kRightOfPill.x1; ++x) {
      const size_t i = (static_cast<size_t>(y) * shot.width + x) * 4;
      if (shot.rgba[i] > 200 && shot.rgba[i + 1] > 150 && shot.rgba[i + 2] < 170) ++gold;
    }
  EXPECT_EQ(gold, 0);
  // ...and the hint is there, inside the pill.
  HeadlessGame bare;
  bare.PlayForest(1150, false);
  EXPECT_GT(Changed(shot, bare.Shot(), kHintPill), 0.1);
}

// With "Pause" or "GameOver" up, the pill region looks as it does in the same run without any hint.
TEST(ScreensOnTop, AHintDoesNotShowThroughAnOverlay) {
  for (const char* overlay : {"Pause", "GameOver"}) {
    SCOPED_TRACE(overlay);
    Bitmap shots[2];
    for (bool withHints : {true, false}) {
      HeadlessGame run;
      run.PlayForest(1150, withHints);
      Engine& engine = run.engine();
      if (std::string(overlay) == "Pause") engine.input().Press(Control::Back);
      else engine.FindObjectOfType<HeroController>()->TakeHit("enemy");
      run.runner().RunFrames(3);
      ASSERT_TRUE(engine.sceneManager().IsLoaded(overlay));
      shots[withHints] = run.Shot();
    }
    EXPECT_LT(Changed(shots[0], shots[1], kHintPill), 0.01);
  }
}

}  // namespace
}  // namespace orv::test
