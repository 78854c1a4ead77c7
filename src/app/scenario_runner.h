// Runs a parsed scenario against a GameRunner and reports as it goes. A failed check (expect…,
// dump) is reported with its line, the expected and the seen value, and the run goes on; a command
// that acts (load, click, call, set, app, service) and cannot run stops the run, since the lines
// after it depend on its effect. Any failure makes the scenario fail.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "app/scenario.h"

namespace orv {

class GameRunner;

struct ScenarioReport {
  int commandsRun = 0;
  int checks = 0;
  int failures = 0;
  bool stopped = false;  // an acting command failed and the rest was not run
  bool passed() const { return failures == 0; }
};

class ScenarioRunner {
 public:
  // `name` prefixes every report line ("demo.scn:12: ..."). `out` gets dump lines and the summary,
  // `err` the failures.
  ScenarioRunner(GameRunner& runner, std::string name, std::ostream& out, std::ostream& err);

  ScenarioReport Run(const std::vector<ScenarioCommand>& commands);

 private:
  // Empty when the command did what it says; else why not.
  std::string Execute(const ScenarioCommand& c);
  std::string Expect(const ScenarioCommand& c);
  std::string ExpectFile(const ScenarioCommand& c);
  std::string Click(const ScenarioCommand& c);
  std::string Call(const ScenarioCommand& c);

  GameRunner& runner_;
  std::string name_;
  std::ostream& out_;
  std::ostream& err_;
  size_t soundMark_ = 0;  // expect-sound looks at what played since the last one that passed
};

// Reads, parses and runs a scenario file; prints syntax errors (nothing runs then) and the summary.
// Answers the exit status: 0 passed, 1 failed.
int RunScenarioFile(GameRunner& runner, const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace orv
