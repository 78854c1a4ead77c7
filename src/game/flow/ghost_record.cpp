/*
 * Keeps one recorded run per world as a text file and plays positions back out of it. GhostToText
 * and GhostFromText are a pair: a header, fields in a fixed order, then a counted list of samples,
 * so a change to one needs the same change in the other. LoadGhost reads and parses a file and has
 * one that fails to parse kept aside, while SaveGhost writes one. IsBetterAttempt ranks two runs,
 * and GhostAt gives the place and pose at a given time.
 */
#include "game/flow/ghost_record.h"

#include <cmath>
#include <tuple>

#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/storage/file_storage.h"
#include "platform/storage/state_file.h"

namespace orv {

namespace {

// The reader compares the whole first line with this, so a file with any other number here is
// refused.
constexpr std::string_view kHeader = "orvalen-ghost 1";
// A run of an hour at 20 samples a second; a longer count is a damaged file, not a long run.
constexpr int kMostSamples = 72000;

std::string Number(float v) { return ShortestText(v); }

// Reads the text a line at a time and each line a word at a time, keeping the first fault.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}

  bool Next() {
    if (pos_ >= text_.size()) return false;
    const size_t end = text_.find('\n', pos_);
    // This also catches a file cut off inside a number: "12.5" shortened to "12" would otherwise
    // parse as a valid value.
    if (end == std::string_view::npos) return false;  // every line the writer makes ends in a newline
    line_ = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    ++number_;
    return true;
  }
  bool AtEnd() const { return pos_ == text_.size(); }
  std::string_view line() const { return line_; }
  int number() const { return number_; }

  // Takes the word off the front of the line. An exhausted line gives an empty word, not an error,
  // so callers must check it: "time 3" yields "time", "3", then "".
  std::string_view Word() {
    while (!line_.empty() && line_.front() == ' ') line_.remove_prefix(1);
    const size_t end = line_.find(' ');
    std::string_view word = line_.substr(0, end);
    line_.remove_prefix(end == std::string_view::npos ? line_.size() : end);
    return word;
  }
  bool Rest() const { return line_.find_first_not_of(' ') != std::string_view::npos; }

 private:
  std::string_view text_;
  std::string_view line_;
  size_t pos_ = 0;
  int number_ = 0;
};

// Whole words only; floats finite (the web build's library has no float from_chars: number_text.h).
bool Parse(std::string_view word, int& out) { return ParseWhole(word, out); }
bool Parse(std::string_view word, float& out) { return ParseWhole(word, out); }

}  // namespace

// Progress decides first, essences only when progress is equal, and time last. With both equal, 30
// s beats 35 s because -30 is greater than -35. An exact tie returns false.
bool IsBetterAttempt(const GhostRecord& attempt, const GhostRecord& best) {
  // Shorter is better, so time is compared the other way round.
  return std::tuple(attempt.progress, attempt.essences, -attempt.time) >
         std::tuple(best.progress, best.essences, -best.time);
}

// Needs samples in time order, which GhostFromText enforces. A time before the first sample or
// after the last gets that sample unchanged.
std::optional<GhostSample> GhostAt(const GhostRecord& ghost, float t) {
  const auto& s = ghost.samples;
  if (s.empty()) return std::nullopt;
  if (t <= s.front().t) return s.front();
  if (t >= s.back().t) return s.back();
  // Samples are evenly spaced in the files we write, but search anyway: a file is outside input.
  size_t lo = 0, hi = s.size() - 1;
  // Throughout the loop s[lo].t <= t < s[hi].t holds, so it ends on the two neighbours around t.
  // The early returns above guarantee this at the start, and with it at least two samples.
  while (hi - lo > 1) {
    const size_t mid = (lo + hi) / 2;
    (s[mid].t <= t ? lo : hi) = mid;
  }
  const GhostSample& a = s[lo];
  const GhostSample& b = s[hi];
  if (t == a.t || b.t == a.t) return a;
  // Between x 2 at 1.0 s and x 4 at 2.0 s, a time of 1.25 gives k 0.25 and x 2.5. A pose cannot be
  // blended, so the earlier sample's is used.
  const float k = (t - a.t) / (b.t - a.t);
  return GhostSample{t, a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.pose};
}

// The id becomes part of a file name, so dots and slashes are refused; they could otherwise point
// outside the intended file.
bool IsGhostWorldId(std::string_view world) {
  if (world.empty() || world.size() > 32) return false;
  for (char c : world)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
  return true;
}

std::string GhostFileName(std::string_view world) { return "ghost-" + std::string(world) + ".txt"; }

std::string GhostToText(const GhostRecord& g) {
  std::string out;
  // Only an estimate to save reallocations; a longer text still grows as needed.
  out.reserve(64 + g.samples.size() * 24);
  out += kHeader;
  out += "\nworld " + g.world + "\nprogress " + std::to_string(g.progress) + "\nessences " +
         std::to_string(g.essences) + "\ntime " + Number(g.time) + "\nsamples " + std::to_string(g.samples.size()) +
         "\n";
  for (const GhostSample& s : g.samples) {
    out += Number(s.t) + ' ' + Number(s.x) + ' ' + Number(s.y) + ' ' + std::to_string(static_cast<int>(s.pose)) + '\n';
  }
  return out;
}

Result<GhostRecord> GhostFromText(std::string_view text, std::string_view world) {
  Lines in(text);
  auto fail = [&](const std::string& what) {
    return Result<GhostRecord>::Fail("line " + std::to_string(in.number()) + ": " + what);
  };
  if (!in.Next() || in.line() != kHeader) return fail("not a ghost file (expected \"" + std::string(kHeader) + "\")");
  GhostRecord g;
  // Reads one "key value" line. The key must be the expected one and nothing may follow the value,
  // so fields cannot be reordered or skipped. A string must not be empty; other types go through
  // Parse.
  auto field = [&](std::string_view key, auto& out) -> bool {
    if (!in.Next() || in.Word() != key) return false;
    std::string_view value = in.Word();
    if (in.Rest()) return false;
    if constexpr (std::is_same_v<std::decay_t<decltype(out)>, std::string>) {
      out = std::string(value);
      return !value.empty();
    } else {
      return Parse(value, out);
    }
  };
  int count = 0;
  if (!field("world", g.world)) return fail("expected \"world <id>\"");
  // The file carries its own world id, so one renamed to stand for another world is refused.
  if (g.world != world) return fail("the ghost of \"" + g.world + "\", not of \"" + std::string(world) + "\"");
  if (!field("progress", g.progress)) return fail("expected \"progress <percent>\"");
  if (!field("essences", g.essences) || g.essences < 0) return fail("expected \"essences <count>\"");
  if (!field("time", g.time) || g.time < 0) return fail("expected \"time <seconds>\"");
  // The count is bounded before the reserve below, so a damaged number cannot ask for a huge block
  // of memory.
  if (!field("samples", count) || count < 0 || count > kMostSamples) return fail("expected \"samples <count>\"");
  g.samples.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (!in.Next()) return fail("the file ends after " + std::to_string(i) + " of " + std::to_string(count) + " samples");
    GhostSample s;
    int pose = 0;
    if (!Parse(in.Word(), s.t) || !Parse(in.Word(), s.x) || !Parse(in.Word(), s.y) || !Parse(in.Word(), pose) ||
        in.Rest())
      return fail("expected \"<time> <x> <y> <pose>\"");
    if (pose < 0 || pose > 2) return fail("unknown pose " + std::to_string(pose));
    // Equal times pass, but a step back would break the search in GhostAt.
    if (!g.samples.empty() && s.t < g.samples.back().t) return fail("the time goes backwards");
    s.pose = static_cast<GhostPose>(pose);
    g.samples.push_back(s);
  }
  // Tests the raw position, so a trailing blank line or an unfinished last line is refused too.
  if (!in.AtEnd()) return fail("more than the samples counted");
  return Result<GhostRecord>::Ok(std::move(g));
}

// Returns nothing for a missing, held, set-aside or unparsable file. Only the held case sets
// *held, which lets the caller tell it from the others; the pointer may be null.
std::optional<GhostRecord> LoadGhost(FileStorage& files, std::string_view world, Log& log, bool* held) {
  if (held) *held = false;
  if (!IsGhostWorldId(world)) return std::nullopt;
  const std::string name = GhostFileName(world);
  StateFileRead read = ReadStateFile(files, name);
  switch (read.kind) {
    case StateFileRead::Kind::Missing: return std::nullopt;
    case StateFileRead::Kind::Held:
      if (held) *held = true;
      [[fallthrough]];
    case StateFileRead::Kind::KeptAside: log.Warning("Ghost: " + read.message); return std::nullopt;
    case StateFileRead::Kind::Read: break;
  }
  auto ghost = GhostFromText(ToText(read.bytes), world);
  if (!ghost) {
    log.Warning("Ghost: " + KeepStateAside(files, name, ghost.error()) + "; the world has no ghost");
    return std::nullopt;
  }
  return std::move(ghost).value();
}

Status SaveGhost(FileStorage& files, const GhostRecord& ghost) {
  // Refuses the same ids that LoadGhost ignores, so no file is written that could not be loaded
  // again under its id.
  if (!IsGhostWorldId(ghost.world)) return Status::Fail("Ghost: no file for the world \"" + ghost.world + "\"");
  return files.WriteAllText(GhostFileName(ghost.world), GhostToText(ghost));
}

}  // namespace orv
