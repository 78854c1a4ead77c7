#include <cstdlib>
#include <fstream>

#include "app/app.h"
#include "app/tools.h"
#include "app_fixture.h"

namespace orv::test {
namespace {

class Cli : public AppTest {
 protected:
  Cli() {
    // The fixture scene with the demo components, which the executable registers itself.
    assets_.Write("scenes/Walk.json",
                  R"({"objects": [{"name": "Walker", "components": [{"type": "Mover", "velocity": [2, 0]}]}]})");
    assets_.Write("scenes/build.json", R"({"scenes": ["Walk"]})");
    assets_.Write("scenes/Lab.json", R"({"objects": []})");  // Lab's Probe is not known to the executable
  }
  int App(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    args.push_back("--assets");
    args.push_back(assets_.path().string());
    return RunApp(args, out_, err_);
  }
  static int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }
  std::string Data() const { return data_.path().string(); }
};

TEST_F(Cli, UsageErrorsExitTwoWithOneLine) {
  assets_.Write("bad-replay.json", R"({"scene": "Walk", "frames": 5, "jump": [9]})");
  const std::string replayOtherScene = (assets_.path() / "other.json").string();
  assets_.Write("other.json", R"({"scene": "Walk", "seed": 4, "frames": 5})");
  const std::vector<std::vector<std::string>> rows = {
      {"--bogus"},
      {"--headless", "--frames"},
      {"--headless", "--frames", "ten"},
      {"--headless", "--scene", "Nowhere", "--data-dir", Data()},
      {"--headless", "--scene", "../scenes/Walk", "--data-dir", Data()},
      {"--headless", "--replay", "/no/such/replay.json", "--data-dir", Data()},
      {"--headless", "--scenario", "/no/such/file.scn", "--data-dir", Data()},
      {"--headless", "--replay", (assets_.path() / "bad-replay.json").string(), "--data-dir", Data()},
      {"--headless", "--replay", replayOtherScene, "--seed", "5", "--data-dir", Data()},
      {"--headless", "--screenshot", "shot.png"},
      {"--headless", "--at", "10"},
      {"validate", "--frames", "3"},
  };
  for (const auto& args : rows) {
    EXPECT_EQ(App(args), 2) << args.back();
    EXPECT_EQ(Lines(err_.str()), 1) << err_.str();
    EXPECT_EQ(err_.str().rfind("orvalen: ", 0), 0u) << err_.str();
  }
  EXPECT_EQ(RunApp({"--headless", "--assets", "/no/such/assets"}, out_, err_), 2);
}

TEST_F(Cli, VersionWindowAndHeadlessRun) {
  EXPECT_EQ(App({"--version"}), 0);
  EXPECT_EQ(out_.str().rfind("orvalen ", 0), 0u);
  EXPECT_EQ(App({}), 3);
  EXPECT_NE(err_.str().find("window front end is not built yet"), std::string::npos);
  EXPECT_EQ(App({"--headless", "--frames", "90", "--data-dir", Data()}), 0) << err_.str();
  EXPECT_NE(out_.str().find("90 frames (1.50 game s) of Walk"), std::string::npos) << out_.str();
}

TEST_F(Cli, ScenarioExitStatusFollowsItsChecks) {
  assets_.Write("pass.scn", "load Walk\nframes 60\nexpect Walker Mover distance > 1.9\n");
  assets_.Write("fail.scn", "load Walk\nframes 60\nexpect Walker Transform position.x >= 3\n");
  EXPECT_EQ(App({"--headless", "--scenario", (assets_.path() / "pass.scn").string(), "--data-dir", Data()}), 0)
      << err_.str();
  EXPECT_EQ(App({"--headless", "--scenario", (assets_.path() / "fail.scn").string(), "--data-dir", Data()}), 1);
  EXPECT_NE(err_.str().find("fail.scn:3: expect Walker Transform position.x >= 3: expected >= 3, saw 1.99"),
            std::string::npos)
      << err_.str();
}

TEST_F(Cli, ReplayDrivesTheRunAndSetsItsLength) {
  assets_.Write("walk.json", R"({"scene": "Walk", "seed": 2, "frames": 30, "jump": [3, 10, 30]})");
  assets_.Write("check.scn", "frames 30\nexpect Walker Mover jumps == 3\n");
  EXPECT_EQ(App({"--headless", "--replay", (assets_.path() / "walk.json").string(), "--data-dir", Data()}), 0) << err_.str();
  EXPECT_NE(out_.str().find("30 frames"), std::string::npos) << out_.str();
  // With a scenario, the replay presses during the scenario's frames.
  EXPECT_EQ(App({"--headless", "--replay", (assets_.path() / "walk.json").string(), "--scenario",
                 (assets_.path() / "check.scn").string(), "--data-dir", Data()}),
            0)
      << err_.str();
}

TEST_F(Cli, ScreenshotIsNotAvailableYet) {
  const std::string shot = (data_.path() / "shot.png").string();
  EXPECT_EQ(App({"--headless", "--frames", "10", "--screenshot", shot, "--at", "5", "--data-dir", Data()}), 3);
  EXPECT_NE(err_.str().find("not available yet"), std::string::npos) << err_.str();
  EXPECT_EQ(App({"--headless", "--frames", "10", "--screenshot", shot, "--at", "50", "--data-dir", Data()}), 1);
  EXPECT_NE(err_.str().find("the run ended after 10 frames"), std::string::npos) << err_.str();
}

TEST_F(Cli, ValidateListsEveryError) {
  EXPECT_EQ(App({"validate"}), 0) << out_.str();
  assets_.Write("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Mover", "velocity": 3}]}]})");
  assets_.Write("scenes/build.json", R"({"scenes": ["Walk", "Gone"]})");
  assets_.Write("Resources/Prefabs/Heroes/Bad.json", R"({"name": "Bad", "components": [{"type": "Nope"}]})");
  assets_.Write("Resources/Prefabs/Good.json", R"({"name": "Good", "components": [{"type": "Spinner"}]})");
  EXPECT_EQ(App({"validate"}), 1);
  const std::string out = out_.str();
  EXPECT_NE(out.find("error: scene \"Gone\": scenes/Gone.json: file not found"), std::string::npos) << out;
  EXPECT_NE(out.find("scenes/Broken.json: object \"X\""), std::string::npos) << out;
  EXPECT_NE(out.find("Mover.velocity"), std::string::npos) << out;
  EXPECT_NE(out.find("Heroes/Bad"), std::string::npos) << out;
  EXPECT_EQ(out.find("Good"), std::string::npos) << out;
  EXPECT_NE(out.find(": 3 errors"), std::string::npos) << out;
}

TEST_F(Cli, AutoplayReportsEachLevel) {
  EXPECT_EQ(App({"autoplay"}), 0);
  EXPECT_NE(out_.str().find("no replays"), std::string::npos);
  assets_.Write("replays/walk.json", R"({"scene": "Walk", "frames": 120})");
  assets_.Write("replays/broken.json", R"({"scene": "Walk"})");
  EXPECT_EQ(App({"autoplay"}), 1);  // the broken replay fails the run
  EXPECT_NE(out_.str().find("Walk"), std::string::npos) << out_.str();
  // A scene with no level manager: never cleared, and no progress to report.
  EXPECT_NE(out_.str().find("NOT cleared"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("progress    ?"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("2.00 game s"), std::string::npos) << out_.str();
  EXPECT_NE(err_.str().find("broken.json: frames"), std::string::npos) << err_.str();
}

}  // namespace
}  // namespace orv::test
