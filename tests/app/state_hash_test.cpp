// The replays' state hashes: recorded by make-replay --rehash, checked by --verify, and naming what
// differs when a run strays. Fixture replays of the demo scene and a few seconds of the forest, made
// here, never the shipped ones.
#include "app/state_hash.h"

#include <fstream>
#include <sstream>

#include "app/app.h"
#include "app/object_dump.h"
#include "app/object_selector.h"
#include "app_fixture.h"
#include "platform/physics/rigid_body_2d.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

fs::path Assets() { return fs::path(ORVALEN_SOURCE_DIR) / "assets"; }

int RunCli(const std::vector<std::string>& args, std::string* out = nullptr, std::string* err = nullptr) {
  std::ostringstream o, e;
  const int status = RunApp(args, o, e);
  if (out) *out = o.str();
  if (err) *err = e.str();
  return status;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Writes a replay and gives it hashes through the command line, as a developer would.
fs::path HashedReplay(const TempDir& dir, const std::string& name, const std::string& json) {
  dir.Write(name, json);
  const fs::path file = dir.path() / name;
  std::string err;
  EXPECT_EQ(RunCli({"make-replay", "--rehash", file.string()}, nullptr, &err), 0) << err;
  return file;
}

TEST(StateHash, RehashKeepsTheInputsAndTwoRunsInOneProcessAgree) {
  TempDir dir;
  const fs::path file = HashedReplay(dir, "demo.json", R"({"scene": "Demo", "seed": 3, "frames": 250, "jump": [20, 130], "action": [7]})");
  auto replay = LoadReplay(file);
  ASSERT_TRUE(replay.ok()) << replay.error();
  EXPECT_EQ(replay.value().seed, 3u);
  EXPECT_EQ(replay.value().jump, (std::set<int>{20, 130}));
  EXPECT_EQ(replay.value().action, (std::set<int>{7}));
  ASSERT_EQ(replay.value().hashes.size(), 4u);  // frames 60, 120, 180, 240
  EXPECT_EQ(replay.value().hashes.back().first, 240);
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "demo.state.json"));

  // Once more in this process: the same hashes, and --verify agrees.
  std::vector<uint64_t> again;
  ASSERT_TRUE(PlayForSnapshots(Assets(), replay.value(), [&](const StateSnapshot& s) {
                again.push_back(s.hash);
                return true;
              }).ok());
  ASSERT_EQ(again.size(), 4u);
  for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i], replay.value().hashes[i].second) << "checkpoint " << i;
  std::string out, err;
  EXPECT_EQ(RunCli({"--headless", "--replay", file.string(), "--verify"}, &out, &err), 0) << err;
  EXPECT_NE(out.find("4 of 4 state hashes match"), std::string::npos) << out;

  // Rehashing a hashed replay leaves it as it was.
  const std::string before = Read(file);
  ASSERT_EQ(RunCli({"make-replay", "--rehash", file.string()}), 0);
  EXPECT_EQ(Read(file), before);
}

// One field of one object changed for one frame: --verify fails at the next checkpoint and names
// that object and what moved, nothing else.
TEST(StateHash, VerifyFailsAtTheNextCheckpointNamingTheChangedObject) {
  struct Case {
    const char* replay;
    const char* object;
    const char* component;
    const char* field;
    nlohmann::json value;
    const char* key;       // the object as the report names it
    const char* expected;  // a field the report must list for it ("": any)
  };
  const Case cases[] = {
      {R"({"scene": "Demo", "frames": 200})", "Runner", "Mover", "velocity", {9, 0}, "Demo/Runner: ", "Transform.position"},
      {R"({"scene": "Demo", "frames": 200})", "Blade", "Spinner", "degreesPerSecond", 0, "Demo/Runner/Blade: ",
       "Transform.rotation"},
      // The hero's body thrown upwards for one frame (the velocity field only mirrors the body's).
      {R"({"scene": "forest", "frames": 200})", "type:HeroController", "Rigidbody2D", "", {0, 0},
       "forest/Orvalen: ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.replay) + " " + c.object + " " + c.component + "." + c.field);
    TempDir dir;
    const fs::path file = HashedReplay(dir, "fixture.json", c.replay);
    auto replay = LoadReplay(file);
    ASSERT_TRUE(replay.ok()) << replay.error();
    auto recorded = LoadStateFile(StateFileFor(file));
    ASSERT_TRUE(recorded.ok()) << recorded.error();
    ASSERT_EQ(recorded.value().size(), replay.value().hashes.size());

    nlohmann::json saved;
    auto outcome = VerifyReplay(Assets(), replay.value(), recorded.value(), [&](GameRunner& runner, int frame) {
      if (frame != 70 && frame != 71) return;
      auto object = SelectObject(runner.engine(), c.object);
      ASSERT_TRUE(object.ok()) << object.error();
      if (std::string(c.field).empty()) {  // the body itself
        auto* body = object.value()->GetComponent<Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        if (frame == 70) body->SetVelocity(body->velocity() + Vec2{0, 8});
        return;
      }
      if (frame == 70) {
        auto part = DumpPart(runner.engine(), *object.value(), c.component);
        ASSERT_TRUE(part.ok()) << part.error();
        saved = part.value()[c.field];
      }
      const Status set = SetMember(runner.engine(), *object.value(), c.component, c.field, frame == 70 ? c.value : saved);
      ASSERT_TRUE(set.ok()) << set.error();
    });
    ASSERT_TRUE(outcome.ok()) << outcome.error();
    EXPECT_EQ(outcome.value().checkpoints, 1);  // frame 60 still matched
    ASSERT_TRUE(outcome.value().mismatch.has_value());
    const VerifyMismatch& m = *outcome.value().mismatch;
    EXPECT_EQ(m.frame, 120);
    EXPECT_NE(m.expected, m.seen);
    bool named = false;
    std::string all;
    for (const auto& line : m.differences) {
      all += line + "\n";
      if (line.rfind(c.key, 0) == 0 && line.find(c.expected) != std::string::npos) named = true;
    }
    EXPECT_TRUE(named) << all;
    // On the demo nothing else moves with it but the object's own children.
    if (std::string(c.replay).find("Demo") != std::string::npos) {
      for (const auto& line : m.differences) EXPECT_EQ(line.rfind("Demo/Runner", 0), 0u) << all;
    }
  }
}

TEST(StateHash, VerifyReportsOnTheCommandLine) {
  TempDir dir;
  // An old replay without hashes still plays; --verify says how to give it hashes.
  dir.Write("old.json", R"({"scene": "Demo", "frames": 90, "jump": [10]})");
  const std::string old = (dir.path() / "old.json").string();
  std::string out, err;
  EXPECT_EQ(RunCli({"--headless", "--replay", old, "--data-dir", (dir.path() / "data").string()}, &out, &err), 0) << err;
  EXPECT_EQ(RunCli({"--headless", "--replay", old, "--verify"}, &out, &err), 1);
  EXPECT_NE(err.find("has no state hashes (add them with: orvalen make-replay --rehash"), std::string::npos) << err;

  // A recorded hash that no longer matches: the frame, and the objects named from the companion file.
  const fs::path file = HashedReplay(dir, "demo.json", R"({"scene": "Demo", "frames": 130})");
  nlohmann::json doc = nlohmann::json::parse(Read(file));
  doc["hashes"][1][1] = "123";
  dir.Write("demo.json", doc.dump());
  EXPECT_EQ(RunCli({"--headless", "--replay", file.string(), "--verify"}, &out, &err), 1);
  EXPECT_NE(err.find("the state differs at frame 120 (hash "), std::string::npos) << err;
  EXPECT_NE(err.find("recorded 0000000000000123"), std::string::npos) << err;

  // Usage errors.
  EXPECT_EQ(RunCli({"--headless", "--verify"}, nullptr, &err), 2);
  EXPECT_NE(err.find("--verify needs --headless --replay FILE"), std::string::npos) << err;
  EXPECT_EQ(RunCli({"make-replay"}, nullptr, &err), 2);
  EXPECT_EQ(RunCli({"make-replay", "forest", "--rehash", file.string()}, nullptr, &err), 2);
  EXPECT_EQ(RunCli({"make-replay", "--rehash", (dir.path() / "none.json").string()}, nullptr, &err), 1);
  EXPECT_NE(err.find("none.json: file not found"), std::string::npos) << err;
}

}  // namespace
}  // namespace orv::test
