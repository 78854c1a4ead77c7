/*
 * Turns scenario text into a list of commands; nothing is executed here. ParseScenario cuts the
 * text into lines, and ParseScenarioLine removes the comment, reads the verb and lets ParseCommand
 * take the arguments from the same LineParser. Its Lexer has one position that moves forward as
 * words are read, so the order of the calls is the order of the words on the line. A failing line
 * adds an error and the remaining lines are still parsed.
 */
#include "app/scenario.h"

#include <cmath>
#include <sstream>

#include "app/scene_name.h"

namespace orv {

using Json = nlohmann::json;

namespace {

// Splits a line into words; a word in double quotes may hold spaces (\" and \\ inside are escapes).
class Lexer {
 public:
  explicit Lexer(std::string text) : s_(std::move(text)) {}

  bool AtEnd() {
    SkipSpace();
    return pos_ >= s_.size();
  }
  // False at the end of the line, or on an unclosed quote (then `error` is set).
  bool Next(std::string& word, std::string& error) {
    SkipSpace();
    if (pos_ >= s_.size()) return false;
    word.clear();
    // A quote is special just at the start of a word, and the closing one ends the word even
    // without a space after it: "a"b is two words, while a"b is one. An empty pair of quotes gives
    // an empty word and still returns true.
    if (s_[pos_] == '"') {
      ++pos_;
      while (pos_ < s_.size() && s_[pos_] != '"') {
        // A backslash makes the next character literal whatever it is, so \n gives the letter n
        // and not a line break.
        if (s_[pos_] == '\\' && pos_ + 1 < s_.size()) ++pos_;
        word += s_[pos_++];
      }
      if (pos_ >= s_.size()) {
        error = "unclosed quote";
        return false;
      }
      ++pos_;
      return true;
    }
    while (pos_ < s_.size() && !std::isspace(static_cast<unsigned char>(s_[pos_]))) word += s_[pos_++];
    return true;
  }
  // Everything after the words read so far, trimmed.
  std::string Rest() {
    SkipSpace();
    // The text is returned as written, with its quotes and escapes, since JSON needs them, and the
    // lexer is then at its end.
    std::string r = s_.substr(pos_);
    while (!r.empty() && std::isspace(static_cast<unsigned char>(r.back()))) r.pop_back();
    pos_ = s_.size();
    return r;
  }

 private:
  void SkipSpace() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  std::string s_;
  size_t pos_ = 0;
};

// A # starts a comment at the start of the line or after a space, so "Mover#2" keeps its ordinal.
// The character after a backslash inside quotes is skipped, or an escaped quote would seem to
// close the text and a later " #" would cut it.
std::string StripComment(const std::string& line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '\\') {
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == '#' && !quoted && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
      return line.substr(0, i);
    }
  }
  return line;
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

bool ParseJson(const std::string& text, Json& out) {
  out = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  return !out.is_discarded();
}

// Wraps the lexer for one line and turns failures into messages. The verb has to be read first
// because the errors begin with it, and `error` has to be empty until a read fails, since Word
// uses that to tell a missing word from an unclosed quote.
struct LineParser {
  Lexer lex;
  std::string verb;
  std::string error;

  // The next word, required; `what` names it in the error.
  bool Word(std::string& out, const char* what) {
    if (lex.Next(out, error)) return true;
    if (error.empty()) error = verb + ": missing " + what;
    else error = verb + ": " + error;
    return false;
  }
  bool End() {
    if (lex.AtEnd()) return true;
    error = verb + ": unexpected \"" + lex.Rest() + "\" at the end";
    return false;
  }
  bool JsonRest(Json& out, const char* what) {
    const std::string rest = lex.Rest();
    if (rest.empty()) {
      error = verb + ": missing " + what;
      return false;
    }
    if (!ParseJson(rest, out)) {
      error = verb + ": " + what + " is not JSON: " + rest + " (texts are written in double quotes)";
      return false;
    }
    return true;
  }
  // One of two words, setting `flag` when it is the first.
  bool Choice(bool& flag, const char* yes, const char* no) {
    std::string w;
    if (!Word(w, (std::string(yes) + " or " + no).c_str())) return false;
    if (w != yes && w != no) {
      error = verb + ": expected " + yes + " or " + no + ", got \"" + w + "\"";
      return false;
    }
    flag = w == yes;
    return End();
  }
};

// Each known verb has a branch that sets c.verb and reads the arguments in order, returning false
// with p.error filled in when one does not fit. The command may then be half filled, and
// ParseScenarioLine drops it.
bool ParseCommand(LineParser& p, ScenarioCommand& c) {
  const std::string& v = p.verb;
  std::string w;
  if (v == "load") {
    c.verb = ScenarioVerb::Load;
    if (!p.Word(c.target, "scene name")) return false;
    if (auto e = CheckSceneName(c.target); !e.empty()) {
      p.error = "load: " + e;
      return false;
    }
    return p.End();
  }
  if (v == "frames" || v == "seconds") {
    c.verb = v == "frames" ? ScenarioVerb::Frames : ScenarioVerb::Seconds;
    if (!p.Word(w, v == "frames" ? "number of frames" : "number of seconds")) return false;
    Json n;
    if (v == "frames") {
      // The type is tested before the value is fetched, as a word like ten leaves nothing to
      // convert. 1e2 is refused too, because JSON reads it as a floating-point number.
      if (!ParseJson(w, n) || !n.is_number_integer() || n.get<long long>() < 0 || n.get<long long>() > 100000000) {
        p.error = "frames: expected a whole number of frames, got \"" + w + "\"";
        return false;
      }
      c.frames = n.get<int>();
    } else {
      if (!ParseJson(w, n) || !n.is_number() || n.get<double>() < 0 || n.get<double>() > 1e6) {
        p.error = "seconds: expected a number of seconds of 0 or more, got \"" + w + "\"";
        return false;
      }
      // Seconds become frames at 60 a second, rounded to the nearest: 0.5 gives 30, and 1.01 gives
      // 60.6, so 61. The limit of 1e6 seconds makes 60 million frames, which fits an int.
      c.frames = static_cast<int>(std::lround(n.get<double>() * 60.0));
    }
    return p.End();
  }
  if (v == "press") {
    c.verb = ScenarioVerb::Press;
    if (!p.Word(w, "control (jump, action, back, shield, or a key or gamepad button)")) return false;
    // The game's own controls by name, else a key or gamepad button as the window reads it.
    if (w == "jump") c.controls = {Control::Jump};
    else if (w == "action") c.controls = {Control::Action};
    else if (w == "back") c.controls = {Control::Back};
    else if (w == "shield") c.controls = {Control::Shield};
    else if (!ControlsForInput(w, c.controls)) {
      p.error = "press: expected jump, action, back, shield, a key (up down left right tab shift-tab enter space "
                "escape) or a gamepad button (pad-a pad-b pad-x pad-y pad-up pad-down pad-left pad-right pad-lb "
                "pad-rb), got \"" + w + "\"";
      return false;
    }
    return p.End();
  }
  if (v == "click" || v == "dump") {
    c.verb = v == "click" ? ScenarioVerb::Click : ScenarioVerb::Dump;
    return p.Word(c.target, "object") && p.End();
  }
  if (v == "call") {
    c.verb = ScenarioVerb::Call;
    if (!p.Word(c.target, "object") || !p.Word(c.component, "component") || !p.Word(c.member, "operation")) return false;
    // The argument is JSON when it reads as JSON; otherwise the words as text (call Hero HeroController TakeHit enemy).
    const std::string rest = p.lex.Rest();
    if (rest.empty()) return true;
    c.hasValue = true;
    // 5 arrives as a number and true as a boolean, while enemy fails as JSON and becomes text. To
    // pass the text 5, the line has to say "5" in quotes.
    if (!ParseJson(rest, c.value)) c.value = rest;
    return true;
  }
  if (v == "set") {
    c.verb = ScenarioVerb::Set;
    return p.Word(c.target, "object") && p.Word(c.component, "component") && p.Word(c.member, "field") &&
           p.JsonRest(c.value, "value");
  }
  if (v == "expect") {
    c.verb = ScenarioVerb::Expect;
    if (!p.Word(c.target, "object") || !p.Word(c.component, "component") || !p.Word(c.member, "field") ||
        !p.Word(w, "comparison"))
      return false;
    if (!ParseCompareOp(w, c.op)) {
      p.error = "expect: unknown comparison \"" + w + "\" (use ==, !=, <, <=, >, >=)";
      return false;
    }
    return p.JsonRest(c.value, "expected value");
  }
  if (v == "expect-scene") {
    c.verb = ScenarioVerb::ExpectScene;
    return p.Word(c.target, "scene name") && p.Choice(c.flag, "loaded", "not-loaded");
  }
  if (v == "expect-object") {
    c.verb = ScenarioVerb::ExpectObject;
    return p.Word(c.target, "object") && p.Choice(c.flag, "present", "absent");
  }
  if (v == "expect-quit") {
    c.verb = ScenarioVerb::ExpectQuit;
    return p.Choice(c.flag, "asked", "not-asked");
  }
  if (v == "expect-log") {
    c.verb = ScenarioVerb::ExpectLog;
    const std::string rest = p.lex.Rest();
    // Rest has used up the main lexer, so a second one tests whether the remainder is exactly one
    // quoted word. With anything after the closing quote the text is kept as written, quotes
    // included; an empty pair of quotes ends in the missing text error.
    Lexer quoted(rest);
    std::string word, err;
    // A text in quotes stands for itself (and may hold " #"); bare text is the rest of the line.
    if (!rest.empty() && rest.front() == '"' && quoted.Next(word, err) && quoted.AtEnd()) c.text2 = word;
    else c.text2 = rest;
    if (c.text2.empty()) {
      p.error = "expect-log: missing text";
      return false;
    }
    return true;
  }
  if (v == "expect-sound") {
    c.verb = ScenarioVerb::ExpectSound;
    return p.Word(c.target, "sound name") && p.End();
  }
  if (v == "expect-file") {
    c.verb = ScenarioVerb::ExpectFile;
    if (!p.Word(c.target, "path") || !p.Word(w, "check (bytes, exists or missing)")) return false;
    if (w == "exists" || w == "missing") {
      c.fileCheck = w == "exists" ? FileCheck::Exists : FileCheck::Missing;
      return p.End();
    }
    if (w != "bytes") {
      p.error = "expect-file: expected bytes, exists or missing, got \"" + w + "\"";
      return false;
    }
    c.fileCheck = FileCheck::Bytes;
    // bytes N, or bytes <op> N.
    std::string first, second;
    if (!p.Word(first, "size in bytes")) return false;
    // With "bytes 120" the first word is already the size; with "bytes >= 100" it sets the
    // comparison and the next word is the size.
    std::string number = first;
    if (ParseCompareOp(first, c.op)) {
      if (!p.Word(second, "size in bytes")) return false;
      number = second;
    }
    if (!ParseJson(number, c.value) || !c.value.is_number_integer() || c.value.get<long long>() < 0) {
      p.error = "expect-file: expected a size in bytes, got \"" + number + "\"";
      return false;
    }
    return p.End();
  }
  if (v == "app") {
    c.verb = ScenarioVerb::App;
    return p.Choice(c.flag, "pause", "resume");
  }
  if (v == "service") {
    c.verb = ScenarioVerb::Service;
    if (!p.Word(c.target, "service (games, ads, store or network)")) return false;
    if (c.target != "games" && c.target != "ads" && c.target != "store" && c.target != "network") {
      p.error = "service: expected games, ads, store or network, got \"" + c.target + "\"";
      return false;
    }
    if (!p.Word(c.component, "setting")) return false;
    // The setting's name is not checked here, and its value stays unparsed text that may hold
    // spaces; hasValue tells whether there was one.
    c.text2 = p.lex.Rest();
    c.hasValue = !c.text2.empty();
    return true;
  }
  p.error = "unknown command \"" + v + "\"";
  return false;
}

}  // namespace

Result<std::optional<ScenarioCommand>> ParseScenarioLine(const std::string& line, int number) {
  using R = Result<std::optional<ScenarioCommand>>;
  const std::string text = Trim(StripComment(line));
  // A blank or comment line is a success without a command, so a caller has to test for that as
  // well as for an error.
  if (text.empty()) return R::Ok(std::nullopt);
  LineParser p{Lexer(text), {}, {}};
  std::string lexError;
  p.lex.Next(p.verb, lexError);
  ScenarioCommand c;
  c.line = number;
  c.text = text;
  if (!ParseCommand(p, c)) return R::Fail("line " + std::to_string(number) + ": " + p.error);
  return R::Ok(std::move(c));
}

ParsedScenario ParseScenario(const std::string& text) {
  ParsedScenario out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto r = ParseScenarioLine(line, number);
    if (!r.ok()) {
      // Errors do not clear the commands already read, so a caller has to look at `errors` before
      // running them.
      out.errors.push_back(r.error());
      continue;
    }
    if (r.value()) out.commands.push_back(std::move(*r.value()));
  }
  return out;
}

}  // namespace orv
