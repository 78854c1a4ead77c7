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
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "demo.state"));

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
    ASSERT_EQ(recorded.value().checkpoints.size(), replay.value().hashes.size());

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

// The companion file is read strictly: what it cannot use is an error naming the line, never a crash
// or a half-read file.
TEST(StateHash, TheCompanionFileIsReadLineByLine) {
  TempDir dir;
  const std::string head = std::string(kStateFileHeader) + " fixture.json\n";
  const fs::path file = dir.path() / "fixture.state";
  dir.Write("fixture.state", head + "o Demo/A\nf Mover.distance\nf Transform.position\no Demo/B\n"
                                    "c 0 0000000000000009\n0 #00000001\n1 #00000002\n"
                                    "c 60 0000000000000001\n0 0=0000000a 1=0000000b\n"
                                    "c 120 0000000000000002\n0 1=000000ff\n- 1\n");
  auto good = LoadStateFile(file);
  ASSERT_TRUE(good.ok()) << good.error();
  const StateRecord& r = good.value();
  EXPECT_EQ(r.loadedHash, 9u);
  EXPECT_EQ(r.loaded, (std::map<std::string, uint32_t>{{"Demo/A", 1}, {"Demo/B", 2}}));
  ASSERT_EQ(r.checkpoints.size(), 2u);
  EXPECT_EQ(r.checkpoints[0].frame, 60);
  EXPECT_EQ(r.checkpoints[0].changed.at("Demo/A").at("Mover.distance"), 0xau);
  EXPECT_EQ(r.checkpoints[1].hash, 2u);
  EXPECT_EQ(r.checkpoints[1].changed.at("Demo/A"), (FieldHashes{{"Transform.position", 0xff}}));
  EXPECT_EQ(r.checkpoints[1].gone, std::vector<std::string>{"Demo/B"});

  const std::pair<std::string, std::string> bad[] = {
      {"a replay\n", "line 1: expected \"orvalen-state 1"},
      {head + "o A\n0 0=00000001\n", "line 3: an object's hashes before the first checkpoint"},
      {head + "c 60 12345\n", "line 2: expected \"c <frame"},
      {head + "c 60 0000000000000001\nc 60 0000000000000002\n", "line 3: expected \"c <frame, after the last>"},
      {head + "o A\nc 60 0000000000000001\n0 4=00000001\n", "line 4: expected \"<field>=<8 hex digits>\""},
      {head + "o A\nf F\nc 60 0000000000000001\n0 0=0000001\n", "line 5: expected \"<field>=<8 hex digits>\""},
      {head + "o A\nf F\nc 60 0000000000000001\n0 0=0000000G\n", "line 5: expected \"<field>=<8 hex digits>\""},
      {head + "o A\nc 60 0000000000000001\n7\n", "line 4: expected an object's number"},
      {head + "o A\nc 60 0000000000000001\n- 1\n", "line 4: an object gone that was never named"},
      {head + "o A\nc 60 0000000000000001\nzzz\n", "line 4: expected an object's number"},
      {head + "o A\nc 0 0000000000000001\n0 00000001\n", "line 4: expected \"<object> #<8 hex digits>\""},
  };
  for (const auto& [text, error] : bad) {
    SCOPED_TRACE(text);
    dir.Write("fixture.state", text);
    auto read = LoadStateFile(file);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find(error), std::string::npos) << read.error();
  }
}

// A difference already in the scene as loaded (a piece of scenery added or changed, as looks change)
// is named at the first checkpoint by the object, from the hashes kept of the scene as loaded.
TEST(StateHash, AnObjectThatDiffersAsLoadedIsNamed) {
  TempDir dir;
  const fs::path file = HashedReplay(dir, "demo.json", R"({"scene": "Demo", "frames": 130})");
  // As if the recording had loaded Demo/Runner otherwise: its hash as loaded, the scene's and the first
  // checkpoint's are not this run's.
  std::string state = Read(StateFileFor(file));
  int number = -1, named = 0;
  std::istringstream lines(state);
  for (std::string l; std::getline(lines, l) && number < 0;)
    if (l.rfind("o ", 0) == 0) (l == "o Demo/Runner" ? number : named) = named, ++named;
  ASSERT_GE(number, 0) << state;
  const std::string line = "\n" + std::to_string(number) + " #";
  const size_t at = state.find(line);
  ASSERT_NE(at, std::string::npos) << state;
  state.replace(at + line.size(), 8, "00000000");
  const size_t loaded = state.find("\nc 0 ");
  state.replace(loaded + 5, 16, "0000000000000000");
  dir.Write("demo.state", state);
  nlohmann::json doc = nlohmann::json::parse(Read(file));
  doc["hashes"][0][1] = "0000000000000001";
  dir.Write("demo.json", doc.dump());
  std::string out, err;
  EXPECT_EQ(RunCli({"--headless", "--replay", file.string(), "--verify"}, &out, &err), 1);
  EXPECT_NE(err.find("the state differs at frame 60"), std::string::npos) << err;
  EXPECT_NE(err.find("Demo/Runner: differs in the scene as loaded"), std::string::npos) << err;
  EXPECT_EQ(err.find("Demo/Runner/Blade"), std::string::npos) << "only what differs is named: " << err;
}

}  // namespace
}  // namespace orv::test
