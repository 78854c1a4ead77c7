/*
 * Runs short scenario scripts against a live engine and checks their effects, counts and messages.
 * Most tests take a runner from `AppTest`, pass a script to `Run`, and then look at the result, at
 * the engine itself, or at the text gathered in `out_` and `err_`. Messages from `Run` begin with
 * `t.scn:` and the line within the script, so moving a script line also changes the expected text.
 * Commands run in order on one runner, and each sees what the earlier ones changed.
 */
#include <fstream>

#include "app/object_dump.h"
#include "app/object_selector.h"
#include "app_fixture.h"

namespace orv::test {
namespace {

using ScenarioRun = AppTest;

TEST_F(ScenarioRun, FailedExpectNamesTheLineAndBothValuesAndTheRunGoesOn) {
  auto runner = MakeRunner();
  const auto r = Run(*runner,
                     "frames 1\n"
                     "expect Alpha Probe speed == 5\n"
                     "expect Alpha Probe label == \"first\"\n"
                     "expect Alpha Transform position.x > 10\n");
  EXPECT_EQ(r.failures, 2);
  EXPECT_EQ(r.checks, 3);
  EXPECT_FALSE(r.stopped);
  const std::string err = err_.str();
  EXPECT_NE(err.find("t.scn:2: expect Alpha Probe speed == 5: expected == 5, saw 4"), std::string::npos) << err;
  EXPECT_NE(err.find("t.scn:4: expect Alpha Transform position.x > 10: expected > 10, saw 1.0"), std::string::npos) << err;
  EXPECT_EQ(err.find("t.scn:3"), std::string::npos) << err;
}

TEST_F(ScenarioRun, LinesThatCannotRunGiveTheReason) {
  struct Row {
    const char* line;
    const char* reason;
    bool stops;
  };
  // Checks and `dump` report a failure and let the script go on, while a failed `load`, `set`,
  // `call`, `click` or `service` ends it. A field registered as state, such as `hits`, can be read
  // by `expect` but not written by `set`.
  const Row rows[] = {
      {"expect Nobody Probe speed == 1", "no active object named \"Nobody\"", false},
      {"expect Ghost Probe speed == 9", "no active object named \"Ghost\"", false},  // inactive objects are not found
      {"expect Alpha Rocket speed == 1", "unknown component type \"Rocket\"", false},
      {"expect Alpha Mover speed == 1", "\"Alpha\" has no Mover", false},
      {"expect Alpha LoudProbe speed == 1", "\"Alpha\" has no LoudProbe", false},
      {"expect Alpha Probe sped == 1", "Probe.sped: no field \"sped\"", false},
      {"expect Alpha Probe label < 3", "compares numbers only", false},
      {"expect tag:Boss GameObject name == \"x\"", "no active object tagged \"Boss\"", false},
      {"expect type:Nothing GameObject name == \"x\"", "unknown component type \"Nothing\"", false},
      {"expect-sound Jump", "no sound \"Jump\" played since the last expect-sound (none played)", false},
      {"dump Nobody", "no active object named \"Nobody\"", false},
      {"load Missing", "scene \"Missing\" could not be loaded", true},
      {"set Alpha Probe hits 3", "Probe.hits is state", true},
      {"set Alpha Probe speed \"fast\"", "Probe.speed: expected an integer", true},
      {"set Alpha Probe nothing 1", "Probe has no field \"nothing\"", true},
      {"set Alpha Probe target {\"ref\": \"Nobody\"}", "Probe.target: reference to a missing id \"Nobody\"", true},
      {"set Alpha GameObject layer 40", "expected a whole number 0..31", true},
      {"set Alpha Transform scale [1, 1]", "Transform has no field \"scale\"", true},
      {"call Alpha Probe Explode", "Probe has no operation \"Explode\"", true},
      {"call Alpha Probe Hit 3", "Hit takes no argument", true},
      {"call Alpha Probe Fail", "Fail threw: out of range", true},
      {"call Alpha Probe AddHits", "AddHits takes an integer, and none was given", true},
      {"call Alpha Probe AddHits \"many\"", "AddHits takes an integer, got \"many\"", true},
      {"click Child", "\"Child\" has no component with a Click or OnClick operation", true},
      {"service ads loaded false", "service ads: unknown setting \"loaded\"", true},
      {"service ads delay soon", "service ads delay: expected a number of frames", true},
      {"service store purchase maybe", "service store: this run has no store (it needs a data folder)", true},
  };
  for (const auto& row : rows) {
    // A fresh runner for each row keeps one row's changes away from the next. `err_` belongs to
    // the fixture and is shared by all rows, so it has to be emptied by hand.
    auto runner = MakeRunner();
    err_.str("");
    const auto r = Run(*runner, std::string(row.line) + "\nframes 1\n");
    EXPECT_EQ(r.failures, 1) << row.line;
    EXPECT_EQ(r.stopped, row.stops) << row.line;
    // The failing line itself counts as run. A row that stops gives 1, and one that goes on gives
    // 2, because the `frames 1` added after it runs as well.
    EXPECT_EQ(r.commandsRun, row.stops ? 1 : 2) << row.line;
    // `rfind` with position 0 matches only at the start, so the message must open with the place
    // and the line as written, with nothing before it. The reason may stand anywhere after that.
    EXPECT_EQ(err_.str().rfind(std::string("t.scn:1: ") + row.line + ": ", 0), 0u) << err_.str();
    EXPECT_NE(err_.str().find(row.reason), std::string::npos) << row.line << " gave: " << err_.str();
  }
}

TEST_F(ScenarioRun, SelectorsFollowTheLookupOrder) {
  auto runner = MakeRunner();
  Engine& e = runner->engine();
  EXPECT_EQ(SelectObject(e, "Beta").value()->name(), "Beta");
  // Beta is the answer here only until `Keeper` takes the same tag below.
  EXPECT_EQ(SelectObject(e, "tag:Enemy").value()->name(), "Beta");
  // Alpha comes first in hierarchy order; the inactive Ghost is skipped; a subclass counts as its base.
  EXPECT_EQ(SelectObject(e, "type:Probe").value()->name(), "Alpha");
  EXPECT_EQ(SelectObject(e, "type:LoudProbe").value()->name(), "Beta");
  // The persistent scene is searched first.
  GameObject& kept = e.CreateObject("Keeper");
  kept.SetTag("Enemy");
  // This moves the object into the persistent scene. Without it the new `Keeper` would compete
  // with Beta inside the ordinary scene, and the search order between scenes would not be tested.
  e.DontDestroyOnLoad(kept);
  EXPECT_EQ(SelectObject(e, "tag:Enemy").value()->name(), "Keeper");
  // A path walks down from the first object of that name through active children.
  EXPECT_EQ(SelectObject(e, "Alpha/Child").value()->name(), "Child");
  EXPECT_EQ(SelectObject(e, "Alpha/Nobody").error(), "\"Alpha\" has no active child named \"Nobody\"");
  // A base type name reaches the subclass's component, which dumps under its own name.
  GameObject* beta = SelectObject(e, "Beta").value();
  ASSERT_TRUE(FindNamedComponent(e, *beta, "Probe").ok());
  // The lookup by `Probe` succeeds although the dump lists the component as `LoudProbe`: a base
  // name is good for finding, but output carries the actual type.
  EXPECT_TRUE(DumpObject(e, *beta).contains("LoudProbe"));
}

TEST_F(ScenarioRun, DumpIsOneLineInAFixedOrder) {
  auto runner = MakeRunner();
  Run(*runner, "dump Alpha\ndump Child\n");
  // The whole text is compared, so key order, number format and line ends all count. Object fields
  // come first, then the components. A reference is written as the target's name, and state such
  // as `hits` follows the settable fields. `position` is the world position: Child shows x = 2
  // because it sits 1 to the right of Alpha at x = 1.
  EXPECT_EQ(out_.str(),
            R"({"name":"Alpha","tag":"Player","layer":3,"active":true,)"
            R"("Transform":{"position":[1.0,2.0,0.0],"rotation":0.0,"localScale":[1.0,1.0,1.0]},)"
            R"("Probe":{"speed":4,"ratio":0.5,"label":"first","offset":[0.0,0.0],"list":[1,2,3],"target":"Beta",)"
            R"("hits":0,"jumpFrame":0,"actionFrame":0}})"
            "\n"
            R"({"name":"Child","tag":"Untagged","layer":0,"active":true,)"
            R"("Transform":{"position":[2.0,2.0,0.0],"rotation":0.0,"localScale":[1.0,1.0,1.0]}})"
            "\n");
}

TEST_F(ScenarioRun, SecondComponentOfATypeIsNumbered) {
  auto runner = MakeRunner();
  GameObject* alpha = runner->engine().Find("Alpha");
  // Alpha already has a `Probe` from the scene with speed 4; the different speed shows which of
  // the two a name reaches.
  alpha->AddComponent<Probe>().speed = 11;
  const auto dump = DumpObject(runner->engine(), *alpha);
  EXPECT_EQ(dump["Probe#2"]["speed"], 11);
  // Numbering starts at 1 and the plain name means the first, so `Probe` still reads 4 while
  // `Probe#2` reads 11. Asking for a third fails with the number that is there.
  const auto r = Run(*runner, "expect Alpha Probe#2 speed == 11\nexpect Alpha Probe speed == 4\nexpect Alpha Probe#3 speed == 1\n");
  EXPECT_EQ(r.failures, 1);
  EXPECT_NE(err_.str().find("\"Alpha\" has 2 Probe, not 3"), std::string::npos) << err_.str();
}

TEST_F(ScenarioRun, SetCallAndClickChangeTheComponent) {
  auto runner = MakeRunner();
  // Order matters in this script. The target is set through `tag:Player` before the tag becomes
  // `Hero`, yet still reads as Alpha, so the selector is resolved when the value is set. The label
  // is checked before `click` overwrites it. `AddHits 3` and `Hit` add up to 4 hits, and moving
  // Alpha from x = 1 to -4 takes Child from 2 to -3.
  const auto r = Run(*runner,
                     "set Alpha Probe speed 12\n"
                     "set Alpha Probe offset.y 2.5\n"       // a part of a field
                     "set Alpha Probe list.1 20\n"
                     "set Alpha Probe target {\"ref\": \"tag:Player\"}\n"
                     "call Alpha Probe AddHits 3\n"
                     "call Alpha Probe Hit\n"
                     "call Alpha Probe SetLabel two words\n"
                     "call type:LoudProbe Probe AddHits \"5\"\n"  // an int given as text converts
                     "set Alpha Transform position.x -4\n"
                     "set Alpha GameObject tag \"Hero\"\n"
                     "expect Alpha Probe speed == 12\n"
                     "expect Alpha Probe offset == [0, 2.5]\n"
                     "expect Alpha Probe list == [1, 20, 3]\n"
                     "expect Alpha Probe target == \"Alpha\"\n"
                     "expect Alpha Probe hits == 4\n"
                     "expect Alpha Probe label == \"two words\"\n"
                     "expect Beta LoudProbe hits == 5\n"
                     "expect Child Transform position.x == -3\n"  // the child follows its parent
                     "expect tag:Hero GameObject name == \"Alpha\"\n"
                     "click Alpha\n"
                     "expect Alpha Probe label == \"clicked\"\n");
  EXPECT_TRUE(r.passed()) << err_.str();
  // Ten changes, nine checks, the click and its check make 21, so no line was skipped.
  EXPECT_EQ(r.commandsRun, 21);
}

TEST_F(ScenarioRun, DeactivatingThroughSetHidesTheObject) {
  auto runner = MakeRunner();
  // Only Alpha is switched off, but Child goes absent with it because an object under an inactive
  // parent is not active either. Beta, found by its tag, shows that the rest of the scene is
  // untouched.
  const auto r = Run(*runner,
                     "expect-object Child present\n"
                     "set Alpha GameObject active false\n"
                     "expect-object Alpha absent\n"
                     "expect-object Child absent\n"
                     "expect-object tag:Enemy present\n");
  EXPECT_TRUE(r.passed()) << err_.str();
}

TEST_F(ScenarioRun, PressesReachTheNextFrame) {
  auto runner = MakeRunner();
  // `press` runs no frame of its own; it waits for the next one. After 2 frames a jump lands in
  // frame 3, and after 3 more, 5 in all, the action lands in frame 6. The jump still reads 3 after
  // another second, so the press lasted a single frame.
  const auto r = Run(*runner,
                     "frames 2\n"
                     "press jump\n"
                     "frames 3\n"
                     "press action\n"
                     "frames 1\n"
                     "expect Alpha Probe jumpFrame == 3\n"
                     "expect Alpha Probe actionFrame == 6\n"
                     "seconds 1\n"
                     "expect Alpha Probe jumpFrame == 3\n");
  EXPECT_TRUE(r.passed()) << err_.str();
  // 2 + 3 + 1 frames and one second of 60 make 66; the two presses add none.
  EXPECT_EQ(runner->framesRun(), 66);
}

TEST_F(ScenarioRun, ScenesLogAndApplicationPause) {
  struct PauseCounter : Component {
    int pauses = 0, resumes = 0;
    // The conditional picks which counter to raise, so pauses and resumes are told apart and a
    // swapped flag would show up in the counts.
    void OnApplicationPause(bool p) { ++(p ? pauses : resumes); }
  };
  // `false` leaves the runner without the Lab scene, which the first line of the script checks.
  // The script can then watch Lab being loaded.
  auto runner = MakeRunner(false);
  // The type has to be registered before `load Paused`, since that scene names it. `State` makes
  // the counters readable by `expect`.
  runner->engine().registry().Register<PauseCounter>("PauseCounter").State("pauses", &PauseCounter::pauses)
      .State("resumes", &PauseCounter::resumes);
  assets_.Write("scenes/Paused.json", R"({"objects": [{"name": "P", "components": [{"type": "PauseCounter"}]}]})");
  // Logged before the script starts, so `expect-log` has to search earlier lines too, and to match
  // a part of a line rather than the whole.
  runner->engine().log().Info("Saved at 12:00");
  const auto r = Run(*runner,
                     "expect-scene Lab not-loaded\n"
                     "load Lab\n"
                     "expect-scene Lab loaded\n"
                     "load Paused\n"
                     "expect-scene Lab not-loaded\n"
                     "expect-scene Paused loaded\n"
                     "frames 1\n"
                     "app pause\n"
                     "app resume\n"
                     "app pause\n"
                     "expect P PauseCounter pauses == 2\n"
                     "expect P PauseCounter resumes == 1\n"
                     "expect-log Saved at\n"
                     "expect-log nothing like this\n");
  // Only the last line may fail. That also proves that `load Paused` replaced Lab instead of
  // adding to it, and that two pauses and one resume arrived.
  EXPECT_EQ(r.failures, 1) << err_.str();
  EXPECT_NE(err_.str().find("t.scn:14: expect-log nothing like this: no log line contains \"nothing like this\""),
            std::string::npos)
      << err_.str();
}

TEST_F(ScenarioRun, ExpectFileLooksInTheDataFolderOnly) {
  auto runner = MakeRunner();
  // The temporary stream closes at the end of this statement, so all 39 bytes are on disk before
  // the script looks at the file.
  std::ofstream(data_.path() / "playerdata.dat") << std::string(39, 'x');
  const auto r = Run(*runner,
                     "expect-file playerdata.dat bytes 39\n"
                     "expect-file playerdata.dat bytes > 10\n"
                     "expect-file playerdata.dat exists\n"
                     "expect-file other.dat missing\n"
                     "expect-file playerdata.dat bytes 40\n"
                     "expect-file other.dat bytes 1\n"
                     "expect-file ../playerdata.dat exists\n"
                     "expect-file /etc/passwd exists\n");
  // The first four lines hold and the last four fail. Two fail on size, one of them because there
  // is no file to measure, and two because a path with `..` or an absolute path is refused
  // whatever lies there.
  EXPECT_EQ(r.failures, 4);
  const std::string err = err_.str();
  EXPECT_NE(err.find("t.scn:5: expect-file playerdata.dat bytes 40: expected == 40 bytes, saw 39"), std::string::npos) << err;
  EXPECT_NE(err.find("t.scn:6: expect-file other.dat bytes 1: expected a file of == 1 bytes, there is no file"), std::string::npos) << err;
  EXPECT_NE(err.find("t.scn:7: expect-file ../playerdata.dat exists: expect-file paths are relative to the data folder"), std::string::npos) << err;
  EXPECT_NE(err.find("t.scn:8: "), std::string::npos) << err;
}

// A link inside the data folder must not carry the check outside it.
TEST_F(ScenarioRun, ExpectFileRefusesLinksOutOfTheDataFolder) {
  auto runner = MakeRunner();
  // The path `etclink/passwd` is relative and has no `..`, so a check of its spelling alone would
  // let it through; the link has to be followed to see where it leads.
  std::filesystem::create_directory_symlink("/etc", data_.path() / "etclink");
  std::filesystem::create_directories(data_.path() / "games");
  std::ofstream(data_.path() / "games" / "state.json") << "{}";
  // A link that stays within the data folder is still allowed. It leads to a file holding `{}`,
  // hence the 2 bytes expected below.
  std::filesystem::create_symlink(data_.path() / "games" / "state.json", data_.path() / "inside");
  const auto r = Run(*runner,
                     "expect-file etclink/passwd bytes > 0\n"
                     "expect-file etclink/passwd missing\n"
                     "expect-file inside bytes 2\n");
  // Both lines through `etclink` fail, the one that expects `missing` included: a refused path is
  // not treated as an absent file. The link `inside` passes.
  EXPECT_EQ(r.failures, 2) << err_.str();
  const std::string err = err_.str();
  EXPECT_NE(err.find("t.scn:1: expect-file etclink/passwd bytes > 0: expect-file: etclink/passwd leads outside the data folder; refused"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("t.scn:2: "), std::string::npos) << err;
}

TEST_F(ScenarioRun, ScenarioFileWithSyntaxErrorsRunsNothing) {
  auto runner = MakeRunner();
  // The first line is valid on its own, so it would raise `hits` if lines were run as they are
  // read.
  assets_.Write("bad.scn", "call Alpha Probe Hit\nfrmes 3\n");
  const int status = RunScenarioFile(*runner, assets_.path() / "bad.scn", out_, err_);
  EXPECT_EQ(status, 1);
  EXPECT_NE(err_.str().find("bad.scn: line 2: unknown command \"frmes\""), std::string::npos) << err_.str();
  // Still 0, because the whole file is parsed before any command runs and one bad line is enough
  // to hold back the rest.
  EXPECT_EQ(runner->engine().Find("Alpha")->GetComponent<Probe>()->hits, 0);
}

}  // namespace
}  // namespace orv::test
