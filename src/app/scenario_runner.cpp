/*
 * Carries out the commands of a parsed scenario one after another on the engine of a GameRunner.
 * RunScenarioFile reads and parses the file and hands the commands to Run only when every line was
 * understood. Run passes each to Execute, which does the short ones itself and leaves the longer
 * ones to Click, Call, Expect and ExpectFile. They all answer with a string: empty means done,
 * other text is the failure that Run prints after the scenario's name and line. Objects are
 * selected anew for each command; only the sound mark carries over.
 */
#include "app/scenario_runner.h"

#include "platform/audio/audio_system.h"
#include "app/service_settings.h"

#include <fstream>
#include <sstream>

#include "app/game_runner.h"
#include "app/object_dump.h"
#include "app/object_selector.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"

namespace orv {

using Json = nlohmann::json;

namespace {

// Decides whether the run goes on after a failure. A verb not listed here falls to the default and
// stops the run when it fails, so a new check must be added to this list.
bool IsCheck(ScenarioVerb v) {
  switch (v) {
    case ScenarioVerb::Expect:
    case ScenarioVerb::ExpectScene:
    case ScenarioVerb::ExpectLog:
    case ScenarioVerb::ExpectSound:
    case ScenarioVerb::ExpectFile:
    case ScenarioVerb::ExpectObject:
    case ScenarioVerb::ExpectQuit:
    case ScenarioVerb::Dump:
      return true;
    default:
      return false;
  }
}

// A sound counts when it played (by its table name or clip name) since `mark`; a pass moves the mark on,
// so "press jump / frames 2 / expect-sound jump" checks this jump, not an earlier one.
std::string ExpectSoundPlayed(Engine& engine, const std::string& sound, size_t& mark) {
  auto* audio = engine.GetSystem<AudioSystem>();
  if (!audio) return "expect-sound: this build has no audio";
  if (audio->WasPlayed(sound, mark)) {
    // The mark moves past everything played so far, not just the sound that matched. If jump and
    // coin both played, a passed check for jump uses up coin as well. A failed check leaves the
    // mark where it was.
    mark = audio->Mark();
    return {};
  }
  std::string heard;
  for (const auto& p : audio->PlaysSince(mark)) {
    // Lists the plays as "jump, coin"; a play without a table name is shown by its clip name.
    heard += (heard.empty() ? "" : ", ") + (p.soundName.empty() ? p.clipName : p.soundName);
  }
  return "no sound \"" + sound + "\" played since the last expect-sound" + (heard.empty() ? " (none played)" : " (played: " + heard + ")");
}

// Game code that throws ends only the operation, as the engine's hooks do; the scenario reports it.
std::string CallGuarded(const OperationInfo& op, Component& c, const OperationArg& arg) {
  try {
    op.call(c, arg);
  } catch (const std::exception& e) {
    // The exception becomes ordinary failure text, so a click or call that throws stops the run
    // like one that could not be made.
    return op.name + " threw: " + e.what();
  }
  return {};
}


}  // namespace

// The runner and both streams are kept as references and must outlive this object.
ScenarioRunner::ScenarioRunner(GameRunner& runner, std::string name, std::ostream& out, std::ostream& err)
    : runner_(runner), name_(std::move(name)), out_(out), err_(err) {}

ScenarioReport ScenarioRunner::Run(const std::vector<ScenarioCommand>& commands) {
  ScenarioReport report;
  for (const auto& c : commands) {
    // Counted before it is carried out, so the command that stops the run is included: when the
    // third of five fails, the report says 3.
    ++report.commandsRun;
    const bool check = IsCheck(c.verb);
    // A dump goes on after a failure like a check but compares nothing, so it is left out of the
    // number of checks.
    if (check && c.verb != ScenarioVerb::Dump) ++report.checks;
    const std::string failure = Execute(c);
    if (failure.empty()) continue;
    ++report.failures;
    err_ << name_ << ":" << c.line << ": " << c.text << ": " << failure << "\n";
    if (!check) {
      report.stopped = true;
      err_ << name_ << ":" << c.line << ": the scenario stops here\n";
      break;
    }
  }
  return report;
}

std::string ScenarioRunner::Execute(const ScenarioCommand& c) {
  Engine& engine = runner_.engine();
  switch (c.verb) {
    case ScenarioVerb::Load: {
      auto s = runner_.Load(c.target);
      return s.ok() ? std::string() : s.error();
    }
    case ScenarioVerb::Frames:
    case ScenarioVerb::Seconds:
      // The parser has already turned seconds into frames, so both verbs run alike: 2 seconds
      // arrive here as 120 frames.
      runner_.RunFrames(c.frames);
      return {};
    case ScenarioVerb::Press:
      // No frame runs here; per-frame game code can react only when a later command runs frames.
      for (Control control : c.controls) engine.input().Press(control);
      return {};
    case ScenarioVerb::Click:
      return Click(c);
    case ScenarioVerb::Call:
      return Call(c);
    case ScenarioVerb::Set: {
      auto o = SelectObject(engine, c.target);
      if (!o.ok()) return o.error();
      auto s = SetMember(engine, *o.value(), c.component, c.member, c.value);
      return s.ok() ? std::string() : s.error();
    }
    case ScenarioVerb::Expect:
      return Expect(c);
    case ScenarioVerb::ExpectScene: {
      const bool loaded = engine.sceneManager().IsLoaded(c.target);
      if (loaded == c.flag) return {};
      return std::string("expected the scene ") + (c.flag ? "loaded" : "not loaded") + ", it is " +
             (loaded ? "loaded" : "not loaded");
    }
    case ScenarioVerb::ExpectLog:
      if (engine.log().Contains(c.text2)) return {};
      return "no log line contains \"" + c.text2 + "\" (" + std::to_string(engine.log().Lines().size()) + " lines written)";
    case ScenarioVerb::ExpectSound:
      return ExpectSoundPlayed(engine, c.target, soundMark_);
    case ScenarioVerb::ExpectFile:
      return ExpectFile(c);
    case ScenarioVerb::ExpectObject: {
      auto o = SelectObject(engine, c.target);
      // A failed selection is an answer here, not an error: it passes when the object should be
      // absent. The messages below read the error only after a failure and the value only after a
      // success.
      if (o.ok() == c.flag) return {};
      return c.flag ? "expected present, " + o.error() : "expected absent, found the active object \"" + o.value()->name() + "\"";
    }
    case ScenarioVerb::ExpectQuit:
      if (engine.quitRequested() == c.flag) return {};
      return c.flag ? "the game has not asked to quit" : "the game asked to quit";
    case ScenarioVerb::App:
      engine.SendApplicationPause(c.flag);
      return {};
    case ScenarioVerb::Service:
      // Passes the value as it was written, not the JSON in c.value.
      return ApplyServiceSetting(engine, c.target, c.component, c.text2);
    case ScenarioVerb::Dump: {
      auto o = SelectObject(engine, c.target);
      if (!o.ok()) return o.error();
      out_ << DumpObject(engine, *o.value()).dump() << "\n";
      return {};
    }
  }
  // Each verb has a case that returns, so this is reached only by a verb added without one.
  return "unknown command";
}

// Narrows down in steps, from the object to the JSON of one component to the field at the dotted
// path, and reports the first step that fails.
std::string ScenarioRunner::Expect(const ScenarioCommand& c) {
  Engine& engine = runner_.engine();
  auto o = SelectObject(engine, c.target);
  if (!o.ok()) return o.error();
  auto part = DumpPart(engine, *o.value(), c.component);
  if (!part.ok()) return part.error();
  auto seen = JsonAt(part.value(), c.member);
  if (!seen.ok()) return c.component + "." + c.member + ": " + seen.error();
  auto result = Compare(*seen.value(), c.op, c.value);
  // A comparison that cannot be made gives its own message; one that is merely false gives the
  // expected and the seen value below.
  if (!result.ok()) return result.error();
  if (result.value()) return {};
  return std::string("expected ") + CompareOpText(c.op) + " " + c.value.dump() + ", saw " + seen.value()->dump();
}

// Turns down the path as written first, then the place it resolves to, and only then looks at the
// file.
std::string ScenarioRunner::ExpectFile(const ScenarioCommand& c) {
  const std::filesystem::path relative(c.target);
  // Paths stay inside the data folder: the check is about the game's own files.
  if (relative.is_absolute() || c.target.find("..") != std::string::npos)
    return "expect-file paths are relative to the data folder and stay inside it";
  const auto& dataDir = runner_.options().dataDir;
  if (dataDir.empty()) return "no data folder was given";
  const auto file = dataDir / relative;
  std::error_code ec;
  // A link inside the folder must not lead the check outside it: what the path resolves to must too.
  const auto root = std::filesystem::weakly_canonical(dataDir, ec);
  // The weak form accepts a path whose last parts do not exist, which the check for a missing file
  // needs.
  const auto resolved = std::filesystem::weakly_canonical(file, ec);
  if (ec) return "cannot resolve " + c.target + ": " + ec.message();
  // With the root /data, /data/save/a.json gives save/a.json, while /other/a.json gives
  // ../other/a.json and is refused by its first part. An empty result means no relative path could
  // be formed.
  const auto inside = resolved.lexically_relative(root);
  if (inside.empty() || *inside.begin() == "..")
    return "expect-file: " + c.target + " leads outside the data folder; refused";
  // A folder is not a regular file, so it counts as no file here.
  const bool exists = std::filesystem::is_regular_file(resolved, ec);
  switch (c.fileCheck) {
    case FileCheck::Exists:
      return exists ? std::string() : "expected the file to exist, it does not";
    case FileCheck::Missing:
      return exists ? "expected no such file, it exists" : std::string();
    case FileCheck::Bytes: {
      if (!exists) return "expected a file of " + std::string(CompareOpText(c.op)) + " " + c.value.dump() + " bytes, there is no file";
      const auto size = std::filesystem::file_size(resolved, ec);
      if (ec) return "cannot read the size: " + ec.message();
      auto r = Compare(Json(static_cast<long long>(size)), c.op, c.value);
      if (r.ok() && r.value()) return {};
      return "expected " + std::string(CompareOpText(c.op)) + " " + c.value.dump() + " bytes, saw " + std::to_string(size);
    }
  }
  return {};
}

std::string ScenarioRunner::Click(const ScenarioCommand& c) {
  // Until the UI module gives buttons, a click is the Click or OnClick operation of a component on
  // the object; a button component will register one of these names.
  Engine& engine = runner_.engine();
  auto o = SelectObject(engine, c.target);
  if (!o.ok()) return o.error();
  for (const auto& comp : o.value()->components()) {
    const TypeInfo* type = engine.registry().TypeOf(*comp);
    if (!type) continue;
    const OperationInfo* op = type->FindOperation("Click");
    if (!op) op = type->FindOperation("OnClick");
    if (!op) continue;
    // A click has no argument to give, so a component whose operation wants one is passed over and
    // the search goes on.
    if (op->param != OperationInfo::Param::None) continue;
    // The first fitting component ends the search; later ones on the same object are not called.
    return CallGuarded(*op, *comp, OperationArg{});
  }
  return "\"" + o.value()->name() + "\" has no component with a Click or OnClick operation (it is not a button, toggle or slider)";
}

std::string ScenarioRunner::Call(const ScenarioCommand& c) {
  Engine& engine = runner_.engine();
  auto o = SelectObject(engine, c.target);
  if (!o.ok()) return o.error();
  auto comp = FindNamedComponent(engine, *o.value(), c.component);
  if (!comp.ok()) return comp.error();
  const TypeInfo* type = engine.registry().TypeOf(*comp.value());
  // Falls back to looking the type up by name when the registry gives none for the component
  // itself.
  if (!type) type = engine.registry().Find(comp.value()->typeName());
  const OperationInfo* op = type ? type->FindOperation(c.member) : nullptr;
  if (!op) return (type ? type->name : c.component) + " has no operation \"" + c.member + "\"";
  if (op->param == OperationInfo::Param::None && c.hasValue) return c.member + " takes no argument";
  if (op->param != OperationInfo::Param::None && !c.hasValue) {
    OperationArg unused;
    std::string what;
    // Converts an empty value only to get the text that says which argument the operation expects;
    // the converted argument is dropped.
    TypeRegistry::ToArgument(*op, Json(), unused, what);
    return what + ", and none was given";
  }
  OperationArg arg;
  std::string error;
  // Conversion comes before the call, so an argument of the wrong kind never reaches game code.
  if (!TypeRegistry::ToArgument(*op, c.value, arg, error)) return error + ", got " + c.value.dump();
  return CallGuarded(*op, *comp.value(), arg);
}

int RunScenarioFile(GameRunner& runner, const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  const std::string name = file.filename().string();
  // Binary mode hands the parser the file's bytes without newline translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err << name << ": file not found\n";
    return 1;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  ParsedScenario parsed = ParseScenario(ss.str());
  // One bad line is enough to keep the whole scenario from running.
  if (!parsed.errors.empty()) {
    for (const auto& e : parsed.errors) err << name << ": " << e << "\n";
    err << "scenario " << name << ": FAILED, " << parsed.errors.size() << " lines cannot be read; nothing was run\n";
    return 1;
  }
  ScenarioRunner scenario(runner, name, out, err);
  const ScenarioReport r = scenario.Run(parsed.commands);
  if (r.passed()) {
    out << "scenario " << name << ": passed, " << r.commandsRun << " commands, " << r.checks << " checks, "
        << runner.framesRun() << " frames\n";
    return 0;
  }
  err << "scenario " << name << ": FAILED, " << r.failures << " failures in " << r.commandsRun << " commands run"
      << (r.stopped ? " (stopped early)" : "") << "\n";
  return 1;
}

}  // namespace orv
