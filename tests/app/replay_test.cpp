/*
 * Checks how a replay is read and played: `ParseReplay` turns JSON into a `Replay` or an error,
 * `LoadReplay` does so from a file, and a runner given the result by `SetReplay` presses the
 * listed controls as it runs frames. The parse tests need only the parser, while the run test
 * takes a runner from the `AppTest` fixture and reads a `Probe` component to learn in which frame
 * a press arrived.
 */
#include "app/replay.h"

#include "app_fixture.h"

namespace orv::test {
namespace {

TEST(ReplayParse, RejectsBadFilesNamingTheField) {
  // Frames count from 1, so with `"frames": 10` both 0 and 11 are outside the run. Hash frames
  // must rise strictly: a second entry for frame 5 is refused just as one past the end is. A
  // misspelt list such as `jumps` is an error, so its presses cannot be dropped unnoticed.
  const std::pair<const char*, const char*> rows[] = {
      {R"([1, 2])", "r.json: a replay is {"},
      {R"({"seed": 1, "frames": 10})", "r.json: scene: expected the name of a scene"},
      {R"({"scene": "../x", "frames": 10})", "r.json: scene: \"../x\" is not a scene name"},
      {R"({"scene": "a", "seed": -1, "frames": 10})", "r.json: seed: expected a whole number"},
      {R"({"scene": "a", "seed": 1.5, "frames": 10})", "r.json: seed: expected a whole number"},
      {R"({"scene": "a"})", "r.json: frames: expected the length of the run"},
      {R"({"scene": "a", "frames": 0})", "r.json: frames: expected the length"},
      {R"({"scene": "a", "frames": 10, "jump": 3})", "r.json: jump: expected a list of frame numbers"},
      {R"({"scene": "a", "frames": 10, "jump": [1, "2"]})", "r.json: jump[1]: expected a whole frame number"},
      {R"({"scene": "a", "frames": 10, "action": [0]})", "r.json: action[0]: frame 0 is outside the run (1..10)"},
      {R"({"scene": "a", "frames": 10, "action": [11]})", "r.json: action[0]: frame 11 is outside the run"},
      {R"({"scene": "a", "frames": 10, "jumps": [1]})", "r.json: jumps: unknown field"},
      {R"({"scene": "a", "frames": 10, "hashes": {}})", "r.json: hashes: expected a list"},
      {R"({"scene": "a", "frames": 10, "hashes": [[5]]})", "r.json: hashes[0]: expected [frame, \"hex hash\"]"},
      {R"({"scene": "a", "frames": 10, "hashes": [[5, "ab"], [5, "cd"]]})", "r.json: hashes[1]: frame 5 is not after"},
      {R"({"scene": "a", "frames": 10, "hashes": [[11, "ab"]]})", "r.json: hashes[0]: frame 11 is not after"},
      {R"({"scene": "a", "frames": 10, "hashes": [[5, "XYZ"]]})", "r.json: hashes[0]: expected a hash of up to 16 hex"},
  };
  // Each text is well-formed JSON, so `parse` succeeds and the error comes from `ParseReplay`. The
  // expected text is a fragment and may stop short of the full message.
  for (const auto& [text, error] : rows) {
    auto r = ParseReplay(nlohmann::json::parse(text), "r.json");
    ASSERT_FALSE(r.ok()) << text;
    EXPECT_NE(r.error().find(error), std::string::npos) << text << " gave: " << r.error();
  }
}

TEST(ReplayParse, FileErrors) {
  TempDir dir;
  auto missing = LoadReplay(dir.path() / "none.json");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("none.json: file not found"), std::string::npos);
  // The text breaks off after 15 characters, inside the object, so the parser reports column 16,
  // just past the end.
  dir.Write("broken.json", "{\"scene\": \"a\", ");
  auto broken = LoadReplay(dir.path() / "broken.json");
  ASSERT_FALSE(broken.ok());
  EXPECT_NE(broken.error().find("broken.json: malformed JSON (parse error at line 1, column 16"), std::string::npos) << broken.error();
}

using ReplayRun = AppTest;

TEST_F(ReplayRun, PressesGoDownInTheirFrame) {
  auto replay = ParseReplay(nlohmann::json::parse(R"({"scene": "Lab", "seed": 3, "frames": 20, "jump": [5, 12], "action": [1]})"), "r");
  ASSERT_TRUE(replay.ok()) << replay.error();
  auto runner = MakeRunner();
  runner->SetReplay(replay.value());
  auto* probe = runner->engine().Find("Alpha")->GetComponent<Probe>();
  // Stopping one frame short of the first jump shows that the press does not come early.
  runner->RunFrames(4);
  EXPECT_EQ(probe->jumpFrame, 0);
  runner->RunFrames(1);
  EXPECT_EQ(probe->jumpFrame, 5);
  // 4 + 1 + 15 makes the full 20 frames. The probe keeps the latest press, so 12 has replaced 5.
  runner->RunFrames(15);
  EXPECT_EQ(probe->jumpFrame, 12);
  // Frame 1 is the first frame; Start runs in it before Update, so the press is seen there.
  EXPECT_EQ(probe->actionFrame, 1);
}

}  // namespace
}  // namespace orv::test
