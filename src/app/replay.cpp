/*
 * Reads a recorded run from JSON, checks it field by field and plays its presses back into the
 * input state. LoadReplay turns the file into a JSON tree and ParseReplay turns that into a
 * Replay, stopping at the first error; PressFor then serves one frame at a time. The run length is
 * read before the lists that depend on it, since their frame numbers are checked against it.
 */
#include "app/replay.h"

#include <fstream>
#include <sstream>

#include "app/scene_name.h"
#include "platform/core/input_state.h"
#include "platform/core/json_fields.h"

namespace orv {

void Replay::PressFor(int frame, InputState& input) const {
  if (jump.count(frame)) input.Press(Control::Jump);
  if (action.count(frame)) input.Press(Control::Action);
}

namespace {
// A missing key is fine and leaves the set empty, which means no presses. Order and duplicates in
// the list do not matter, because the set sorts and merges them.
bool ReadFrames(const nlohmann::json& doc, const char* key, int frames, std::set<int>& out, std::string& error) {
  if (!doc.contains(key)) return true;
  const auto& list = doc[key];
  if (!list.is_array()) {
    error = std::string(key) + ": expected a list of frame numbers";
    return false;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
    if (!list[i].is_number_integer()) {
      error = where + ": expected a whole frame number";
      return false;
    }
    // Read wide and narrowed after the range check, so a number too large for int is reported as
    // out of range instead of wrapping into it.
    const long long f = list[i].get<long long>();
    if (f < 1 || f > frames) {
      error = where + ": frame " + std::to_string(f) + " is outside the run (1.." + std::to_string(frames) + ")";
      return false;
    }
    out.insert(static_cast<int>(f));
  }
  return true;
}
}  // namespace

Result<Replay> ParseReplay(const nlohmann::json& doc, const std::string& file) {
  using R = Result<Replay>;
  auto fail = [&](const std::string& e) { return R::Fail(file + ": " + e); };
  if (!doc.is_object()) return fail("a replay is {\"scene\": ..., \"seed\": ..., \"frames\": ..., \"jump\": [...], \"action\": [...]}");
  // Unknown keys are errors so that a misspelt "jmup" does not quietly replay a run without its
  // jumps.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const auto& k = it.key();
    if (k != "scene" && k != "seed" && k != "frames" && k != "jump" && k != "action" && k != "hashes") return fail(k + ": unknown field");
  }
  Replay r;
  if (!doc.contains("scene") || !doc["scene"].is_string()) return fail("scene: expected the name of a scene");
  r.scene = doc["scene"].get<std::string>();
  if (auto e = CheckSceneName(r.scene); !e.empty()) return fail("scene: " + e);
  if (doc.contains("seed")) {
    if (!doc["seed"].is_number_unsigned()) return fail("seed: expected a whole number of 0 or more");
    r.seed = doc["seed"].get<uint64_t>();
  }
  if (!doc.contains("frames") || !doc["frames"].is_number_integer() || doc["frames"].get<long long>() < 1 ||
      doc["frames"].get<long long>() > 100000000)
    return fail("frames: expected the length of the run, a whole number of 1 or more");
  r.frames = doc["frames"].get<int>();
  std::string error;
  if (!ReadFrames(doc, "jump", r.frames, r.jump, error) || !ReadFrames(doc, "action", r.frames, r.action, error))
    return fail(error);
  if (doc.contains("hashes")) {
    const auto& list = doc["hashes"];
    if (!list.is_array()) return fail("hashes: expected a list of [frame, \"hex hash\"]");
    int last = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string where = "hashes[" + std::to_string(i) + "]";
      const auto& h = list[i];
      if (!h.is_array() || h.size() != 2 || !h[0].is_number_integer() || !h[1].is_string())
        return fail(where + ": expected [frame, \"hex hash\"]");
      // Frames must rise strictly from 1: after an entry for 60, a second one for 60 or 30 is
      // refused, which keeps the hashes in frame order without sorting.
      const long long f = h[0].get<long long>();
      if (f <= last || f > r.frames)
        return fail(where + ": frame " + std::to_string(f) + " is not after the last one and inside the run (1.." +
                    std::to_string(r.frames) + ")");
      const std::string text = h[1].get<std::string>();
      // Sixteen hex digits fill exactly 64 bits, so stoull can neither overflow nor meet a
      // character it would reject. Upper case, signs and a 0x prefix are refused.
      if (text.empty() || text.size() > 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos)
        return fail(where + ": expected a hash of up to 16 hex digits");
      r.hashes.emplace_back(static_cast<int>(f), std::stoull(text, nullptr, 16));
      last = static_cast<int>(f);
    }
  }
  return R::Ok(std::move(r));
}

Result<Replay> LoadReplay(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) return Result<Replay>::Fail(name + ": file not found");
  std::stringstream ss;
  ss << in.rdbuf();
  JsonFields reader(name);
  nlohmann::json doc;
  // ParseReplay refuses a document that is not an object with its own description of the format,
  // so the reader need not.
  if (!reader.ParseText(ss.str(), doc, /*requireObject=*/false)) return Result<Replay>::Fail(reader.Error());
  return ParseReplay(doc, name);
}

}  // namespace orv
