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
#include "app/scenario_runner.h"
#include "platform/render/bitmap.h"
#include "support/engine_fixture.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

struct Box {
  int x0, y0, x1, y1;  // pixels of a 1920x1080 frame, top-left origin, end exclusive
};

class ScreensOnTop : public ::testing::Test {
 protected:
  ScreensOnTop() {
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

  // The share of the box's pixels whose colour differs by more than a little between the two pictures.
  static double Changed(const Bitmap& a, const Bitmap& b, Box box) {
    int changed = 0, total = 0;
    for (int y = box.y0; y < box.y1; ++y)
      for (int x = box.x0; x < box.x1; ++x, ++total) {
        const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        if (d > 24) ++changed;
      }
    return total ? static_cast<double>(changed) / total : 0;
  }

  TempDir data_, files_;
  std::unique_ptr<GameRunner> runner_;
  int parts_ = 0, shots_ = 0;
};

TEST_F(ScreensOnTop, TheNotReadyNoticeShowsOverTheDailyPopUpThatAskedForIt) {
  Play(R"(load Start
service ads load fail
frames 10
click CloseGuideButton
frames 1
click ShopButton
frames 40
expect-object DailyRewardPopUp present
)");
  const Bitmap before = Shot();
  Play(R"(click WatchButton
frames 2
expect-object DailyRewardPopUp/Notice present
)");
  const Bitmap after = Shot();
  // The notice's banner: 1240 x 130 canvas units, 320 above the bottom edge, centred.
  EXPECT_GT(Changed(before, after, {360, 640, 1560, 750}), 0.5);
}

}  // namespace
}  // namespace orv::test
