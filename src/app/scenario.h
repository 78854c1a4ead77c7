// The scenario language: one command per line, '#' starts a comment (at the start of a line, or
// after a space outside quotes). Parsing checks every line before anything runs, so a typo on
// line 40 is reported before 39 lines of play. See docs/automation.md for the full language.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/json_path.h"
#include "platform/core/input_state.h"
#include "platform/core/result.h"

namespace orv {

enum class ScenarioVerb {
  Load, Frames, Seconds, Press, Click, Call, Set, Expect, ExpectScene, ExpectLog, ExpectSound,
  ExpectFile, ExpectObject, ExpectQuit, App, Service, Dump
};

enum class FileCheck { Exists, Missing, Bytes };

struct ScenarioCommand {
  int line = 0;
  std::string text;  // the command as written, comment removed
  ScenarioVerb verb = ScenarioVerb::Frames;
  // load/expect-scene: the scene; expect-file: the path; service: the service; expect-sound: the
  // sound; otherwise the object selector.
  std::string target;
  std::string component;  // call, set, expect; service: the setting
  std::string member;     // call: the operation; set, expect: the dotted field path
  CompareOp op = CompareOp::Equal;  // expect; expect-file bytes
  nlohmann::json value;   // set/expect: the value; call: the argument; expect-file bytes: the size
  bool hasValue = false;  // call and service: an argument was given
  int frames = 0;         // frames; seconds, converted to whole frames of 1/60 s
  std::vector<Control> controls;  // press: what the key or button presses
  bool flag = false;      // expect-scene loaded, expect-object present, expect-quit asked, app pause
  FileCheck fileCheck = FileCheck::Exists;
  std::string text2;      // expect-log: the text; service: the value as written
};

struct ParsedScenario {
  std::vector<ScenarioCommand> commands;
  std::vector<std::string> errors;  // "line 3: frames: expected a whole number of frames, got \"ten\""
};

// One line; Ok with no command for a blank or comment line.
Result<std::optional<ScenarioCommand>> ParseScenarioLine(const std::string& line, int number);
ParsedScenario ParseScenario(const std::string& text);

}  // namespace orv
