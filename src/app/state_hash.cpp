#include "app/state_hash.h"

#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "app/game_runner.h"
#include "app/object_dump.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/scene/engine.h"

namespace orv {

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kFnvOffset = 1469598103934665603ULL;
constexpr uint64_t kFnvPrime = 1099511628211ULL;

uint64_t Fnv(uint64_t h, const std::string& bytes) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= kFnvPrime;
  }
  return h;
}

uint32_t Fold(uint64_t h) { return static_cast<uint32_t>(h ^ (h >> 32)); }

std::string Hex(uint64_t v, int digits) {
  char text[17];
  std::snprintf(text, sizeof text, "%0*" PRIx64, digits, v);
  return text;
}

// The exact bits of a float as text: the hash sees every change, however small.
std::string Bits(float f) {
  uint32_t u;
  static_assert(sizeof u == sizeof f);
  std::memcpy(&u, &f, sizeof u);
  return Hex(u, 8);
}

void AddObject(Engine& engine, GameObject& object, const std::string& key, StateSnapshot& snap) {
  FieldHashes& fields = snap.objects[key];
  const nlohmann::ordered_json dump = DumpObject(engine, object);
  for (auto part = dump.begin(); part != dump.end(); ++part) {
    if (part.value().is_object()) {
      for (auto f = part.value().begin(); f != part.value().end(); ++f)
        fields[part.key() + "." + f.key()] = Fold(Fnv(kFnvOffset, f.value().dump()));
    } else {
      fields["GameObject." + part.key()] = Fold(Fnv(kFnvOffset, part.value().dump()));
    }
  }
  // The bodies themselves: where the physics world holds them and how fast they move.
  int n = 0;
  for (const auto& c : object.components()) {
    const auto* body = dynamic_cast<const Rigidbody2D*>(c.get());
    if (!body) continue;
    const std::string name = ++n == 1 ? std::string("Rigidbody2D(body)") : "Rigidbody2D(body)#" + std::to_string(n);
    const Vec2 p = body->position(), v = body->velocity();
    fields[name + ".position"] = Fold(Fnv(kFnvOffset, Bits(p.x) + Bits(p.y)));
    fields[name + ".velocity"] = Fold(Fnv(kFnvOffset, Bits(v.x) + Bits(v.y)));
    fields[name + ".angularVelocity"] = Fold(Fnv(kFnvOffset, Bits(body->angularVelocity())));
  }
}

}  // namespace

StateSnapshot TakeStateSnapshot(Engine& engine, int frame) {
  StateSnapshot snap;
  snap.frame = frame;
  FieldHashes& own = snap.objects["(engine)"];
  own["Time.timeScale"] = Fold(Fnv(kFnvOffset, Bits(engine.time().timeScale)));
  own["Random.state"] =
      Fold(Fnv(kFnvOffset, Hex(engine.random().state(), 16) + Hex(engine.random().increment(), 16)));
  for (const auto& scene : engine.scenes()) {
    std::unordered_map<const GameObject*, std::string> keys;
    std::map<std::string, int> seen;
    engine.ForEachObject(*scene, [&](GameObject& o) {
      const Transform* parent = o.transform().parent();
      const auto up = parent ? keys.find(&parent->gameObject()) : keys.end();
      const std::string base = (up != keys.end() ? up->second : scene->name()) + "/" + o.name();
      const int n = ++seen[base];
      const std::string key = n == 1 ? base : base + "#" + std::to_string(n);
      keys[&o] = key;
      AddObject(engine, o, key, snap);
    });
  }
  uint64_t h = kFnvOffset;
  for (const auto& [key, fields] : snap.objects) {
    h = Fnv(h, key);
    for (const auto& [field, value] : fields) h = Fnv(Fnv(h, field), Hex(value, 8));
  }
  snap.hash = h;
  return snap;
}

Status PlayForSnapshots(const fs::path& assetsRoot, const Replay& replay,
                        const std::function<bool(const StateSnapshot&)>& checkpoint,
                        const std::function<void(GameRunner&, int frame)>& beforeFrame) {
  static int runs = 0;
  const fs::path scratch =
      fs::temp_directory_path() / ("orvalen-state-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
  std::error_code ec;
  fs::remove_all(scratch, ec);
  Status result = Status::Ok();
  {
    GameRunner runner(ToolRunOptions(assetsRoot, scratch, replay.seed));
    result = runner.Load(replay.scene);
    if (result.ok()) {
      runner.SetReplay(replay);
      for (int frame = 1; frame <= replay.frames; ++frame) {
        if (beforeFrame) beforeFrame(runner, frame);
        runner.RunFrame();
        if (frame % kStateHashEvery == 0 && !checkpoint(TakeStateSnapshot(runner.engine(), frame))) break;
      }
    }
  }
  fs::remove_all(scratch, ec);
  return result;
}

fs::path StateFileFor(const fs::path& replayFile) {
  fs::path p = replayFile;
  return p.replace_extension(".state.json");
}

namespace {

nlohmann::json ReplayJson(const Replay& r) {
  nlohmann::json doc = {{"scene", r.scene}, {"seed", r.seed}, {"frames", r.frames}, {"jump", r.jump}, {"action", r.action}};
  if (!r.hashes.empty()) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [frame, hash] : r.hashes) list.push_back({frame, Hex(hash, 16)});
    doc["hashes"] = list;
  }
  return doc;
}

bool WriteText(const fs::path& file, const std::string& text) {
  const fs::path part = file.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(part, file, ec);
  return !ec;
}

}  // namespace

int WriteStateHashes(const fs::path& assetsRoot, const fs::path& replayFile, std::ostream& out, std::ostream& err) {
  auto loaded = LoadReplay(replayFile);
  if (!loaded.ok()) {
    err << "orvalen: " << loaded.error() << "\n";
    return 1;
  }
  Replay replay = loaded.value();
  replay.hashes.clear();
  // Each checkpoint keeps only what changed since the one before (most of a level stands still):
  // the fields whose hash changed or that are new, and the objects that are gone.
  nlohmann::json checkpoints = nlohmann::json::array();
  StateSnapshot previous;
  const Status played = PlayForSnapshots(assetsRoot, replay, [&](const StateSnapshot& s) {
    replay.hashes.emplace_back(s.frame, s.hash);
    nlohmann::json objects = nlohmann::json::object();
    nlohmann::json gone = nlohmann::json::array();
    for (const auto& [key, fields] : s.objects) {
      const auto before = previous.objects.find(key);
      nlohmann::json changed = nlohmann::json::object();
      for (const auto& [name, value] : fields) {
        if (before != previous.objects.end()) {
          const auto f = before->second.find(name);
          if (f != before->second.end() && f->second == value) continue;
        }
        changed[name] = Hex(value, 8);
      }
      if (!changed.empty() || before == previous.objects.end()) objects[key] = std::move(changed);
    }
    for (const auto& [key, fields] : previous.objects)
      if (!s.objects.count(key)) gone.push_back(key);
    nlohmann::json c = {{"frame", s.frame}, {"hash", Hex(s.hash, 16)}, {"objects", std::move(objects)}};
    if (!gone.empty()) c["gone"] = std::move(gone);
    checkpoints.push_back(std::move(c));
    previous = s;
    return true;
  });
  if (!played.ok()) {
    err << "orvalen: " << played.error() << "\n";
    return 1;
  }
  const fs::path stateFile = StateFileFor(replayFile);
  if (!WriteText(replayFile, ReplayJson(replay).dump() + "\n") ||
      !WriteText(stateFile, nlohmann::json{{"replay", replayFile.filename().string()}, {"checkpoints", checkpoints}}.dump() + "\n")) {
    err << "orvalen: cannot write " << replayFile.string() << " or " << stateFile.string() << "\n";
    return 1;
  }
  out << "wrote " << replay.hashes.size() << " state hashes into " << replayFile.string() << " and the fields of each into "
      << stateFile.string() << "\n";
  return 0;
}

Result<std::vector<StateSnapshot>> LoadStateFile(const fs::path& file) {
  using R = Result<std::vector<StateSnapshot>>;
  std::vector<StateSnapshot> snaps;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return R::Ok(std::move(snaps));
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const auto doc = nlohmann::json::parse(ss.str(), nullptr, /*allow_exceptions=*/false);
  const auto bad = [&](const std::string& why) { return R::Fail(file.string() + ": " + why); };
  if (!doc.is_object() || !doc.contains("checkpoints") || !doc["checkpoints"].is_array())
    return bad("expected {\"checkpoints\": [...]}");
  for (const auto& c : doc["checkpoints"]) {
    if (!c.is_object() || !c.contains("frame") || !c["frame"].is_number_integer() || !c.contains("objects") ||
        !c["objects"].is_object())
      return bad("a checkpoint is {\"frame\": N, \"hash\": ..., \"objects\": {...}}");
    // Each checkpoint holds what changed since the one before it.
    StateSnapshot s = snaps.empty() ? StateSnapshot{} : snaps.back();
    s.frame = c["frame"].get<int>();
    if (c.contains("gone")) {
      if (!c["gone"].is_array()) return bad("gone: expected a list of objects");
      for (const auto& key : c["gone"])
        if (key.is_string()) s.objects.erase(key.get<std::string>());
    }
    for (auto o = c["objects"].begin(); o != c["objects"].end(); ++o) {
      if (!o.value().is_object()) return bad("objects." + o.key() + ": expected the hashes of its fields");
      FieldHashes& fields = s.objects[o.key()];
      for (auto f = o.value().begin(); f != o.value().end(); ++f) {
        if (!f.value().is_string()) return bad("objects." + o.key() + "." + f.key() + ": expected a hex hash");
        fields[f.key()] = static_cast<uint32_t>(std::strtoul(f.value().get<std::string>().c_str(), nullptr, 16));
      }
    }
    snaps.push_back(std::move(s));
  }
  return R::Ok(std::move(snaps));
}

namespace {

// One line per object that differs: its fields that differ, or that it is in only one of the runs.
std::vector<std::string> Differences(const StateSnapshot& recorded, const StateSnapshot& seen) {
  std::vector<std::string> lines;
  for (const auto& [key, fields] : recorded.objects) {
    const auto now = seen.objects.find(key);
    if (now == seen.objects.end()) {
      lines.push_back(key + ": only in the recorded run");
      continue;
    }
    std::string names;
    const auto add = [&](const std::string& n) { names += (names.empty() ? "" : ", ") + n; };
    for (const auto& [name, value] : fields) {
      const auto f = now->second.find(name);
      if (f == now->second.end()) add(name + " (missing)");
      else if (f->second != value) add(name);
    }
    for (const auto& [name, value] : now->second)
      if (!fields.count(name)) add(name + " (new)");
    if (!names.empty()) lines.push_back(key + ": " + names);
  }
  for (const auto& [key, fields] : seen.objects)
    if (!recorded.objects.count(key)) lines.push_back(key + ": only in this run");
  return lines;
}

}  // namespace

Result<VerifyOutcome> VerifyReplay(const fs::path& assetsRoot, const Replay& replay, const std::vector<StateSnapshot>& recorded,
                                   const std::function<void(GameRunner&, int frame)>& beforeFrame) {
  std::map<int, uint64_t> expected(replay.hashes.begin(), replay.hashes.end());
  VerifyOutcome outcome;
  const Status played = PlayForSnapshots(
      assetsRoot, replay,
      [&](const StateSnapshot& s) {
        const auto want = expected.find(s.frame);
        if (want == expected.end()) return true;
        if (want->second == s.hash) {
          ++outcome.checkpoints;
          return true;
        }
        VerifyMismatch m;
        m.frame = s.frame;
        m.expected = want->second;
        m.seen = s.hash;
        for (const auto& r : recorded)
          if (r.frame == s.frame) m.differences = Differences(r, s);
        outcome.mismatch = std::move(m);
        return false;
      },
      beforeFrame);
  if (!played.ok()) return Result<VerifyOutcome>::Fail(played.error());
  return Result<VerifyOutcome>::Ok(std::move(outcome));
}

int RunVerify(const fs::path& assetsRoot, const fs::path& replayFile, const Replay& replay, std::ostream& out,
              std::ostream& err) {
  if (replay.hashes.empty()) {
    err << "orvalen: --verify: " << replayFile.string()
        << " has no state hashes (add them with: orvalen make-replay --rehash " << replayFile.string() << ")\n";
    return 1;
  }
  const fs::path stateFile = StateFileFor(replayFile);
  auto recorded = LoadStateFile(stateFile);
  if (!recorded.ok()) err << "orvalen: " << recorded.error() << " (differences will not be named)\n";
  auto outcome = VerifyReplay(assetsRoot, replay, recorded.ok() ? recorded.value() : std::vector<StateSnapshot>{});
  if (!outcome.ok()) {
    err << "orvalen: " << outcome.error() << "\n";
    return 1;
  }
  const VerifyOutcome& v = outcome.value();
  if (!v.mismatch) {
    out << "orvalen: verified " << replayFile.string() << ": " << v.checkpoints << " of " << replay.hashes.size()
        << " state hashes match\n";
    return v.checkpoints == static_cast<int>(replay.hashes.size()) ? 0 : 1;
  }
  const VerifyMismatch& m = *v.mismatch;
  err << "orvalen: --verify: " << replayFile.string() << ": the state differs at frame " << m.frame << " (hash "
      << Hex(m.seen, 16) << ", recorded " << Hex(m.expected, 16) << ")\n";
  if (m.differences.empty())
    err << "  (no fields named: " << stateFile.string() << " holds no checkpoint for frame " << m.frame << ")\n";
  for (const auto& line : m.differences) err << "  " << line << "\n";
  return 1;
}

}  // namespace orv
