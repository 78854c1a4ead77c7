/*
 * Runs the program's command line from end to end inside the test process: each test writes small
 * asset files, hands RunApp an argument list, and judges the exit status and the text left in the
 * two output streams. Across the tests, status 2 means the arguments or an input file named by
 * them were refused, 1 that the work was started but failed, and 0 success. The streams and the
 * two temporary folders belong to the fixture, so a test's files pile up over its calls while its
 * output is emptied before each one. One test also changes the process's environment and has to
 * put the display setting back.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "app/tools.h"
#include "platform/render/bitmap.h"
#include "app_fixture.h"

namespace orv::test {
namespace {

// Takes the folders and streams of AppTest but not its runner: RunApp builds its own, so scenes
// here may use only components the executable registers.
class Cli : public AppTest {
 protected:
  Cli() {
    // The fixture scene with the demo components, which the executable registers itself.
    assets_.Write("scenes/Walk.json",
                  R"({"objects": [{"name": "Walker", "components": [{"type": "Mover", "velocity": [2, 0]}]}]})");
    // The base constructor has already written a build list naming Lab and a Lab full of Probes.
    // Both are replaced here, which makes Walk the only listed scene.
    assets_.Write("scenes/build.json", R"({"scenes": ["Walk"]})");
    assets_.Write("scenes/Lab.json", R"({"objects": []})");  // Lab's Probe is not known to the executable
  }
  // Emptying both streams first means a check sees the output of the latest call only. The assets
  // option goes at the very end, so in a row that stops at an option without its value, such as
  // --frames, the next word is --assets.
  int App(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    args.push_back("--assets");
    args.push_back(assets_.path().string());
    return RunApp(args, out_, err_);
  }
  // Counts newline characters, not pieces of text: a message lacking its final newline gives 0, so
  // a check for 1 also demands that the line is ended.
  static int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }
  std::string Data() const { return data_.path().string(); }
};

TEST_F(Cli, UsageErrorsExitTwoWithOneLine) {
  // The press at frame 9 lies beyond the replay's 5 frames, which is what gets this file refused.
  assets_.Write("bad-replay.json", R"({"scene": "Walk", "frames": 5, "jump": [9]})");
  const std::string replayOtherScene = (assets_.path() / "other.json").string();
  // The scene is the ordinary Walk; what matters is seed 4, which the rows below contradict with
  // --seed 5.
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
      // Scenarios run headless only; a replay in a window is checked as headless.
      {"--scenario", (assets_.path() / "walk.scn").string(), "--data-dir", Data()},
      {"--replay", replayOtherScene, "--seed", "5", "--data-dir", Data()},
      {"validate", "--frames", "3"},
      {"contact-sheet", "forest"},  // no file to write
      {"contact-sheet", "../forest", "sheet.png"},
      {"pit-contrast", "forest", "../scenes/forest"},
      {"--headless", "--scene", "Walk", "--frames", "1", "--data-dir", Data(), "--service", "games bogus on"},
      {"--headless", "--scene", "Walk", "--frames", "1", "--data-dir", Data(), "--service", "games"},
      {"--headless", "--scene", "Walk", "--frames", "1", "--data-dir", Data(), "--service", "games delay soon"},
      {"--headless", "--scene", "Walk", "--frames", "1", "--data-dir", Data(), "--service", "mail signin fail"},
  };
  for (const auto& args : rows) {
    EXPECT_EQ(App(args), 2) << args.back();
    EXPECT_EQ(Lines(err_.str()), 1) << err_.str();
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(err_.str().rfind("orvalen: ", 0), 0u) << err_.str();
  }
  // Calls RunApp directly because App would add the fixture's own assets folder after the missing
  // one.
  EXPECT_EQ(RunApp({"--headless", "--assets", "/no/such/assets"}, out_, err_), 2);
  // A good setting runs (the services need the build settings to start).
  std::ifstream settings(std::string(ORVALEN_SOURCE_DIR) + "/assets/settings/build.json");
  assets_.Write("settings/build.json", std::string(std::istreambuf_iterator<char>(settings), {}));
  // The sign-in is set to fail, yet the run still exits 0: the setting is a condition for the game
  // to run under, not an error of the command line.
  EXPECT_EQ(App({"--headless", "--scene", "Walk", "--frames", "1", "--data-dir", Data(), "--service", "games signin fail"}), 0)
      << err_.str();
}

TEST_F(Cli, VersionWindowAndHeadlessRun) {
  EXPECT_EQ(App({"--version"}), 0);
  EXPECT_EQ(out_.str().rfind("orvalen ", 0), 0u);
  {
    // With no display the window cannot open: one line saying how to run headless, exit 1.
    const char* display = std::getenv("DISPLAY");
    // A copy is needed because changing the environment may invalidate the text getenv pointed to.
    // Afterwards the pointer serves only to tell whether DISPLAY was set at all.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    // Holding SDL to x11 keeps it from choosing another video driver, so with DISPLAY gone the
    // window has to fail.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    EXPECT_EQ(App({"--data-dir", Data()}), 1);
    EXPECT_EQ(Lines(err_.str()), 1) << err_.str();
    EXPECT_NE(err_.str().find("orvalen --headless"), std::string::npos) << err_.str();
    unsetenv("SDL_VIDEODRIVER");
    // A display that refuses the connection: SDL would fall back on drawing off-screen, unseen.
    setenv("DISPLAY", ":4093", 1);
    EXPECT_EQ(App({"--data-dir", Data()}), 1);
    EXPECT_NE(err_.str().find("orvalen: no display"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("orvalen --headless"), std::string::npos) << err_.str();
    if (display) setenv("DISPLAY", saved.c_str(), 1);
    else unsetenv("DISPLAY");
  }
  // No scene is named, so the run takes Walk from the build list; 90 frames at 60 a game second
  // make the 1.50 expected below.
  EXPECT_EQ(App({"--headless", "--frames", "90", "--data-dir", Data()}), 0) << err_.str();
  EXPECT_NE(out_.str().find("90 frames (1.50 game s) of Walk"), std::string::npos) << out_.str();
}

TEST_F(Cli, ScenarioExitStatusFollowsItsChecks) {
  // Sixty frames are one game second, so a Mover at 2 units a second ends near 2: above the 1.9
  // asked here, short of the 3 asked in fail.scn.
  assets_.Write("pass.scn", "load Walk\nframes 60\nexpect Walker Mover distance > 1.9\n");
  assets_.Write("fail.scn", "load Walk\nframes 60\nexpect Walker Transform position.x >= 3\n");
  EXPECT_EQ(App({"--headless", "--scenario", (assets_.path() / "pass.scn").string(), "--data-dir", Data()}), 0)
      << err_.str();
  EXPECT_EQ(App({"--headless", "--scenario", (assets_.path() / "fail.scn").string(), "--data-dir", Data()}), 1);
  // The number after the file name is the line of the failed check, the third in fail.scn.
  EXPECT_NE(err_.str().find("fail.scn:3: expect Walker Transform position.x >= 3: expected >= 3, saw 1.99"),
            std::string::npos)
      << err_.str();
}

TEST_F(Cli, ReplayDrivesTheRunAndSetsItsLength) {
  // The press at 30 falls in the last frame of the run. The scenario's count of 3 jumps therefore
  // also proves that the final frame is still driven by the replay.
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

TEST_F(Cli, ScreenshotWritesThePngOfTheFrameAsked) {
  assets_.Write("sprites/box.json", R"({"shapes": [{"type": "rect", "size": [2, 2], "fill": "#ff8000"}]})");
  // The box moves 1 unit a second to the right from x = 0: at frame 60 it sits near x = 1.
  assets_.Write("scenes/Shot.json", R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": "#000000"}]},
    {"name": "Box", "components": [{"type": "SpriteRenderer", "sprite": "sprites/box.json"},
                                   {"type": "Mover", "velocity": [1, 0]}]}]})");
  const std::string shot = (data_.path() / "shot.png").string();
  struct Row {
    std::vector<std::string> size;
    int width, height;
  };
  for (const Row& row : {Row{{}, 1920, 1080}, Row{{"--size", "640x360"}, 640, 360}}) {
    std::vector<std::string> args{"--headless", "--scene", "Shot", "--frames", "90", "--screenshot", shot, "--at", "60",
                                  "--data-dir", Data()};
    args.insert(args.end(), row.size.begin(), row.size.end());
    ASSERT_EQ(App(args), 0) << err_.str();
    EXPECT_NE(out_.str().find("screenshot of frame 60 saved"), std::string::npos) << out_.str();
    auto img = Bitmap::LoadFile(shot);
    ASSERT_TRUE(img.ok()) << img.error();
    EXPECT_EQ(img.value().width, row.width);
    EXPECT_EQ(img.value().height, row.height);
    // The box spans x 0..2 units (its centre near 1) at height/10.8 pixels a unit.
    const float ppu = row.height / 10.8f;
    const int y = row.height / 2;
    EXPECT_EQ(img.value().At(static_cast<int>(row.width / 2 + 1.0f * ppu), y), (Rgba8{255, 128, 0, 255}));
    EXPECT_EQ(img.value().At(static_cast<int>(row.width / 2 - 0.3f * ppu), y), (Rgba8{0, 0, 0, 255}));
    // Without this the second size could pass on the first one's picture, and the check below that
    // no file exists would fail.
    std::filesystem::remove(shot);
  }
  // Frame 50 is never reached in 10 frames. That shows only once the run has ended, hence status 1
  // and not 2.
  EXPECT_EQ(App({"--headless", "--frames", "10", "--screenshot", shot, "--at", "50", "--data-dir", Data()}), 1);
  EXPECT_NE(err_.str().find("the run ended after 10 frames"), std::string::npos) << err_.str();
  EXPECT_FALSE(std::filesystem::exists(shot));
  // In turn: no height at all, an empty height, a zero width, a third part, and no digits.
  for (const char* bad : {"640", "640x", "0x100", "640x360x2", "axb"}) {
    EXPECT_EQ(App({"--headless", "--frames", "1", "--size", bad, "--data-dir", Data()}), 2) << bad;
    EXPECT_EQ(Lines(err_.str()), 1) << err_.str();
  }
}

TEST_F(Cli, ValidateListsEveryError) {
  // validate holds the first scene of the build list to the start scene's rules (it keeps the player record)
  assets_.Write("scenes/Start.json", R"({"objects": [{"name": "PlayerData", "components": [{"type": "PlayerData"}]}]})");
  assets_.Write("scenes/build.json", R"({"scenes": ["Start", "Walk"]})");
  EXPECT_EQ(App({"validate"}), 0) << out_.str();
  // Broken is left out of the build list below, so its error shows that validate reads scenes that
  // are not listed. Its velocity is a single number where a pair belongs.
  assets_.Write("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Mover", "velocity": 3}]}]})");
  assets_.Write("scenes/build.json", R"({"scenes": ["Start", "Walk", "Gone"]})");
  assets_.Write("Resources/Prefabs/Heroes/Bad.json", R"({"name": "Bad", "components": [{"type": "Nope"}]})");
  assets_.Write("Resources/Prefabs/Good.json", R"({"name": "Good", "components": [{"type": "Spinner"}]})");
  assets_.Write("settings/levels.json", R"({"levels": [{"levelId": "walk", "levelSceneName": "Walk"},
                                                      {"levelId": "moon", "levelSceneName": "Moon"}]})");
  EXPECT_EQ(App({"validate"}), 1);
  const std::string out = out_.str();
  EXPECT_NE(out.find("error: scene \"Gone\": scenes/Gone.json: file not found"), std::string::npos) << out;
  EXPECT_NE(out.find("scenes/Broken.json: object \"X\""), std::string::npos) << out;
  EXPECT_NE(out.find("Mover.velocity"), std::string::npos) << out;
  EXPECT_NE(out.find("Heroes/Bad"), std::string::npos) << out;
  // The sound prefab must not be mentioned at all, nor the level whose scene exists.
  EXPECT_EQ(out.find("Good"), std::string::npos) << out;
  EXPECT_NE(out.find("settings/levels.json: level \"moon\": there is no scene \"Moon\""), std::string::npos) << out;
  EXPECT_EQ(out.find("level \"walk\""), std::string::npos) << out;
  // One error each for the missing scene, the bad velocity, the unknown component type and the
  // moon level. The colon and space before the 4 keep a count such as 14 from matching.
  EXPECT_NE(out.find(": 4 errors"), std::string::npos) << out;
}

TEST_F(Cli, AutoplayReportsEachLevel) {
  // Having no replays is not a failure.
  EXPECT_EQ(App({"autoplay"}), 0);
  EXPECT_NE(out_.str().find("no replays"), std::string::npos);
  assets_.Write("replays/walk.json", R"({"scene": "Walk", "frames": 120})");
  assets_.Write("replays/broken.json", R"({"scene": "Walk"})");
  // Walk's report is still expected after this, so one unreadable replay must not keep the others
  // from running. Its 120 frames give the 2.00 game seconds checked below.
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
