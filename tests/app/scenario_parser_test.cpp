/*
 * Checks how scenario text becomes commands. `ParseScenarioLine` handles one line and gives an
 * error, a command or, for a line with nothing to run, no command; `ParseScenario` goes through a
 * whole text and gathers commands and errors side by side. Nothing is run here, so object,
 * component and scene names need not exist: only the form of a line counts.
 */
#include <gtest/gtest.h>

#include "app/scenario.h"

namespace orv {
namespace {

struct BadLine {
  const char* line;
  const char* error;  // part of the message the line must give
};

TEST(ScenarioParser, RejectsBadLinesWithTheReason) {
  // Each line has one mistake, and the message must quote the offending word or name the part that
  // is absent. `press fire` stands twice because two separate parts of its message are checked.
  const BadLine rows[] = {
      {"jmup", "unknown command \"jmup\""},
      {"load", "load: missing scene name"},
      {"load ../secret", "not a scene name"},
      {"load a b", "unexpected \"b\""},
      {"frames ten", "frames: expected a whole number of frames, got \"ten\""},
      {"frames -1", "expected a whole number"},
      {"frames 1.5", "expected a whole number"},
      {"seconds -2", "seconds: expected a number of seconds"},
      {"press fire", "got \"fire\""}, {"press fire", "press: expected jump, action, back, shield, a key"},
      {"click", "click: missing object"},
      {"call Hero", "call: missing component"},
      {"call Hero Mover", "call: missing operation"},
      {"set Hero Mover speed", "set: missing value"},
      {"set Hero Mover label hello", "set: value is not JSON: hello"},
      {"expect Hero Mover speed = 3", "unknown comparison \"=\""},
      {"expect Hero Mover speed ==", "expect: missing expected value"},
      {"expect Hero Mover speed == [1,", "is not JSON"},
      {"expect \"Main Camera Camera size == 1", "unclosed quote"},
      {"expect-scene Demo open", "expected loaded or not-loaded, got \"open\""},
      {"expect-object Hero here", "expected present or absent"},
      {"expect-file save.dat big", "expected bytes, exists or missing"},
      {"expect-file save.dat bytes lots", "expected a size in bytes"},
      {"expect-file save.dat bytes", "missing size in bytes"},
      {"expect-log", "expect-log: missing text"},
      {"app sleep", "expected pause or resume"},
      {"service cloud signin", "expected games, ads, store or network"},
      {"service games", "service: missing setting"},
      {"dump", "dump: missing object"},
      {"dump Hero extra", "unexpected \"extra\""},
  };
  for (const auto& row : rows) {
    // The 7 is an arbitrary line number that has to come back in the message; a parser that
    // counted for itself would not give it.
    auto r = ParseScenarioLine(row.line, 7);
    ASSERT_FALSE(r.ok()) << row.line;
    EXPECT_NE(r.error().find("line 7: "), std::string::npos) << r.error();
    EXPECT_NE(r.error().find(row.error), std::string::npos) << row.line << " gave: " << r.error();
  }
}

TEST(ScenarioParser, ReadsGoodLines) {
  // Returns an empty command when the line is refused, so the checks that follow fail on their
  // values instead of reading through an empty result. `EXPECT` is used because GoogleTest's
  // `ASSERT` macros cannot stand in a function that returns a value.
  auto one = [](const char* line) {
    auto r = ParseScenarioLine(line, 1);
    EXPECT_TRUE(r.ok()) << line << ": " << r.error();
    EXPECT_TRUE(r.ok() && r.value().has_value()) << line;
    return r.ok() && r.value() ? *r.value() : ScenarioCommand{};
  };
  // Seconds are turned into frames while parsing, at 60 to the second: 0.5 * 60 = 30.
  auto c = one("seconds 0.5");
  EXPECT_EQ(c.verb, ScenarioVerb::Seconds);
  EXPECT_EQ(c.frames, 30);

  // `text` is the line as later messages quote it: the quotes round the name stay, while the
  // comment and the spaces before it are cut.
  c = one("expect \"Main Camera\" Transform position.x >= -1.5   # a trailing comment");
  EXPECT_EQ(c.target, "Main Camera");
  EXPECT_EQ(c.member, "position.x");
  EXPECT_EQ(c.op, CompareOp::GreaterEqual);
  EXPECT_EQ(c.value, -1.5);
  EXPECT_EQ(c.text, "expect \"Main Camera\" Transform position.x >= -1.5");

  c = one("set Hero Mover velocity [1, 2]");
  EXPECT_EQ(c.value, nlohmann::json::array({1, 2}));

  // A `#` starts a comment only outside quotes; cutting at the first one would leave an unclosed
  // string here.
  c = one("expect Hero Mover label == \"a # not a comment\"");
  EXPECT_EQ(c.value, "a # not a comment");

  // A call argument is JSON when it reads as JSON, else the words as text.
  c = one("call Hero HeroController TakeHit enemy");
  EXPECT_TRUE(c.hasValue);
  EXPECT_EQ(c.value, "enemy");
  c = one("call Hero Mover SetSpeed 2.5");
  EXPECT_EQ(c.value, 2.5);
  // `hasValue` tells a call without an argument from one that was given a value.
  c = one("call Hero Mover Stop");
  EXPECT_FALSE(c.hasValue);

  // Without an operator the size must match exactly, so `bytes 39` means `bytes == 39`.
  c = one("expect-file playerdata.dat bytes 39");
  EXPECT_EQ(c.fileCheck, FileCheck::Bytes);
  EXPECT_EQ(c.op, CompareOp::Equal);
  EXPECT_EQ(c.value, 39);
  c = one("expect-file playerdata.dat bytes > 0");
  EXPECT_EQ(c.op, CompareOp::Greater);

  c = one("expect-log \"Saved at #1\"");
  EXPECT_EQ(c.text2, "Saved at #1");
  // Unquoted text runs on to the end of the line, spaces included; quotes are needed when it holds
  // a `#`, as in the line above.
  c = one("expect-log Purchase failed: shield_8");
  EXPECT_EQ(c.text2, "Purchase failed: shield_8");

  c = one("expect-scene GameOver not-loaded");
  EXPECT_FALSE(c.flag);
  // The game's controls by name, and keys and gamepad buttons as the window presses them.
  const std::pair<const char*, std::vector<Control>> presses[] = {
      {"press back", {Control::Back}},
      {"press shield", {Control::Shield}},
      {"press space", {Control::Jump, Control::Submit}},
      {"press up", {Control::Jump, Control::Up}},
      {"press tab", {Control::Next}},
      {"press pad-a", {Control::Jump, Control::Submit}},
      {"press pad-b", {Control::Back}},
      {"press pad-y", {Control::Shield}},
  };
  // One key can stand for several controls, and comparing vectors makes their order count too:
  // `press space` must give Jump before Submit.
  for (const auto& [line, controls] : presses) EXPECT_EQ(one(line).controls, controls) << line;
}

TEST(ScenarioParser, ReportsEveryBadLineAndSkipsComments) {
  const auto parsed = ParseScenario("# heading\n\nload Demo\r\nfrmes 3\nframes 2\n   # indented comment\npress upward\n");
  ASSERT_EQ(parsed.errors.size(), 2u);
  EXPECT_NE(parsed.errors[0].find("line 4: unknown command \"frmes\""), std::string::npos);
  EXPECT_NE(parsed.errors[1].find("line 7: "), std::string::npos);
  ASSERT_EQ(parsed.commands.size(), 2u);
  EXPECT_EQ(parsed.commands[0].target, "Demo");  // the \r of a Windows line end is not part of the name
  EXPECT_EQ(parsed.commands[1].line, 5);
}

}  // namespace
}  // namespace orv
