/*
 * Hashes the whole game state while a replay plays, records the hashes, and later plays the replay
 * again to find the first checkpoint that differs. Recording and checking both go through
 * PlayForSnapshots, which hands a StateSnapshot to a callback: WriteStateHashes stores it as
 * changes from the one before, VerifyReplay compares its hash with the recorded one. LoadStateFile
 * reads the text that WriteStateHashes writes, so the two must change together. On a mismatch
 * NameDifferences rebuilds the recorded state from this run's last snapshot and the recorded
 * changes. Object keys, field names and hash steps are part of the recorded data: alter how one is
 * built and existing recordings stop matching.
 */
#include "app/state_hash.h"

#include <unistd.h>

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "app/game_runner.h"
#include "app/object_dump.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/scene/engine.h"

namespace orv {

namespace fs = std::filesystem;

namespace {

// Both constants shape every recorded hash, so a new value for either makes existing replay hashes
// and state files mismatch.
constexpr uint64_t kFnvOffset = 1469598103934665603ULL;
constexpr uint64_t kFnvPrime = 1099511628211ULL;

// Takes the running hash and returns it with the bytes mixed in, so calls chain: hashing "a" and
// then "b" gives the same as hashing "ab". No separator or length goes in between.
uint64_t Fnv(uint64_t h, const std::string& bytes) {
  // Unsigned, since a negative char would be sign-extended and flip the upper bits of the hash as
  // well.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= kFnvPrime;
  }
  return h;
}

// Brings 64 bits down to 32 by xoring the upper half into the lower, so both halves count:
// 0x0000000100000003 gives 3 ^ 1 = 2.
uint32_t Fold(uint64_t h) { return static_cast<uint32_t>(h ^ (h >> 32)); }

// Pads with zeros to at least `digits` places. The fixed width matters to LoadStateFile, which
// rejects a hash with any other number of digits.
std::string Hex(uint64_t v, int digits) {
  // Sixteen hex digits are the most a 64-bit value needs, plus the closing zero.
  char text[17];
  std::snprintf(text, sizeof text, "%0*" PRIx64, digits, v);
  return text;
}

// The exact bits of a float as text: the hash sees every change, however small.
std::string Bits(float f) {
  // Copying the bits avoids decimal rounding: 1.0f becomes "3f800000", and 0.0f and -0.0f come out
  // different.
  uint32_t u;
  static_assert(sizeof u == sizeof f);
  std::memcpy(&u, &f, sizeof u);
  return Hex(u, 8);
}

// Fills the snapshot's entry for one object from its JSON dump. Each value is hashed on its own
// from its dumped text, so a later mismatch can be traced to a single field.
void AddObject(Engine& engine, GameObject& object, const std::string& key, StateSnapshot& snap) {
  // Creates the entry even if no field follows, so the object still counts as present.
  FieldHashes& fields = snap.objects[key];
  const nlohmann::ordered_json dump = DumpObject(engine, object);
  for (auto part = dump.begin(); part != dump.end(); ++part) {
    // A part that is itself a JSON object gives one entry per inner field, named "Part.field"; a
    // plain value goes under "GameObject." instead.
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
    // The first body has no number and the second gets "#2". The "(body)" in the name keeps these
    // entries apart from the fields the dump gives.
    const std::string name = ++n == 1 ? std::string("Rigidbody2D(body)") : "Rigidbody2D(body)#" + std::to_string(n);
    const Vec2 p = body->position(), v = body->velocity();
    fields[name + ".position"] = Fold(Fnv(kFnvOffset, Bits(p.x) + Bits(p.y)));
    fields[name + ".velocity"] = Fold(Fnv(kFnvOffset, Bits(v.x) + Bits(v.y)));
    fields[name + ".angularVelocity"] = Fold(Fnv(kFnvOffset, Bits(body->angularVelocity())));
  }
}

}  // namespace

// Collects the engine's own values and every scene's objects, then hashes the lot into one number.
// The frame number stays out of that hash.
StateSnapshot TakeStateSnapshot(Engine& engine, int frame) {
  StateSnapshot snap;
  snap.frame = frame;
  FieldHashes& own = snap.objects["(engine)"];
  own["Time.timeScale"] = Fold(Fnv(kFnvOffset, Bits(engine.time().timeScale)));
  // State and increment are both taken, 16 digits each, so two generators at the same state but on
  // different streams hash differently.
  own["Random.state"] =
      Fold(Fnv(kFnvOffset, Hex(engine.random().state(), 16) + Hex(engine.random().increment(), 16)));
  for (const auto& scene : engine.scenes()) {
    // The paths given so far in this scene, by object, so a child can build on its parent's final
    // key, number included: a child of "forest/Slime#2" becomes "forest/Slime#2/Eye".
    std::unordered_map<const GameObject*, std::string> keys;
    std::map<std::string, int> seen;
    engine.ForEachObject(*scene, [&](GameObject& o) {
      const Transform* parent = o.transform().parent();
      // A parent's key is found only if the parent was visited earlier; a root, or an object whose
      // parent has no key yet, starts from the scene's name.
      const auto up = parent ? keys.find(&parent->gameObject()) : keys.end();
      const std::string base = (up != keys.end() ? up->second : scene->name()) + "/" + o.name();
      // Repeats are numbered in visiting order, so that order must be the same in the recorded run
      // and the checked one, or equal objects end up under different keys.
      const int n = ++seen[base];
      const std::string key = n == 1 ? base : base + "#" + std::to_string(n);
      keys[&o] = key;
      AddObject(engine, o, key, snap);
    });
  }
  // The maps are sorted, so the order of hashing follows the keys and not the visit. Only the
  // 32-bit field hashes go in, the same values the state file keeps, so a change that moves this
  // hash also shows in a key, a field name or a field hash.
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
                        const std::function<void(GameRunner&, int frame)>& beforeFrame, bool loaded) {
  // Together with the process id this gives each run its own scratch folder, also when one process
  // plays several replays.
  static int runs = 0;
  const fs::path scratch =
      fs::temp_directory_path() / ("orvalen-state-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
  std::error_code ec;
  // Clears what an earlier process with the same id may have left. With `ec` passed, a folder that
  // isn't there raises no exception.
  fs::remove_all(scratch, ec);
  Status result = Status::Ok();
  {
    // The runner lives in its own block so that it is destroyed before its scratch folder is
    // removed below.
    GameRunner runner(ToolRunOptions(assetsRoot, scratch, replay.seed));
    result = runner.Load(replay.scene);
    // Frame 0 is taken before the replay is set and before a frame runs. If the callback returns
    // false here, no frame is played, yet the result is still Ok.
    if (result.ok() && (!loaded || checkpoint(TakeStateSnapshot(runner.engine(), 0)))) {
      runner.SetReplay(replay);
      for (int frame = 1; frame <= replay.frames; ++frame) {
        if (beforeFrame) beforeFrame(runner, frame);
        runner.RunFrame();
        // Only whole multiples of kStateHashEvery are checked: a replay of 150 frames gives
        // checkpoints at 60 and 120, and its last 30 frames run unhashed. A false from the
        // callback ends the play early without an error.
        if (frame % kStateHashEvery == 0 && !checkpoint(TakeStateSnapshot(runner.engine(), frame))) break;
      }
    }
  }
  fs::remove_all(scratch, ec);
  return result;
}

// Mixes names and values the same way as the snapshot hash, but leaves out the object's key. An
// object without fields gives the fold of the bare offset.
uint32_t ObjectHash(const FieldHashes& fields) {
  uint64_t h = kFnvOffset;
  for (const auto& [field, value] : fields) h = Fnv(Fnv(h, field), Hex(value, 8));
  return Fold(h);
}

fs::path StateFileFor(const fs::path& replayFile) {
  fs::path p = replayFile;
  return p.replace_extension(".state");
}

namespace {

// The result replaces the replay file's whole content, so a new Replay field has to be added here
// too or rehashing would drop it.
nlohmann::json ReplayJson(const Replay& r) {
  nlohmann::json doc = {{"scene", r.scene}, {"seed", r.seed}, {"frames", r.frames}, {"jump", r.jump}, {"action", r.action}};
  if (!r.hashes.empty()) {
    nlohmann::json list = nlohmann::json::array();
    // Written as hex text, because many JSON readers hold numbers as doubles, which cannot keep
    // all 64 bits.
    for (const auto& [frame, hash] : r.hashes) list.push_back({frame, Hex(hash, 16)});
    doc["hashes"] = list;
  }
  return doc;
}

// Writes a ".part" file next to the target and renames it over the target only once everything is
// flushed, so a failed write leaves the old file as it was. Returns false on failure.
bool WriteText(const fs::path& file, const std::string& text) {
  const fs::path part = file.string() + ".part";
  {
    // The inner block closes the stream before the rename.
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
  // Old hashes go first, since the callback below appends; the replay's inputs are kept.
  replay.hashes.clear();
  // The scene as loaded by each object's hash; then each checkpoint only what changed since the one
  // before (most of a level stands still): the fields whose hash changed, every field of an object
  // that is new, and the objects that are gone. Objects and fields are named once, where first used,
  // and then given by number.
  std::string text = std::string(kStateFileHeader) + " " + replayFile.filename().string() + "\n";
  std::unordered_map<std::string, size_t> objectNumber, fieldNumber;
  // Returns a name's number as text and, on first use, adds the naming line straight to `text`.
  // The checkpoint's own lines wait in `lines`, so the names always land above the "c" line that
  // needs them. The size is read before the insert: the first name gets 0, the next 1.
  const auto number = [&](std::unordered_map<std::string, size_t>& table, const std::string& name, char kind) {
    auto [it, added] = table.try_emplace(name, table.size());
    if (added) text += std::string(1, kind) + " " + name + "\n";
    return std::to_string(it->second);
  };
  StateSnapshot previous;
  const Status played = PlayForSnapshots(assetsRoot, replay, [&](const StateSnapshot& s) {
    std::string lines;
    if (s.frame == 0) {
      for (const auto& [key, fields] : s.objects) lines += number(objectNumber, key, 'o') + " #" + Hex(ObjectHash(fields), 8) + "\n";
    } else {
      replay.hashes.emplace_back(s.frame, s.hash);
      for (const auto& [key, fields] : s.objects) {
        const auto before = previous.objects.find(key);
        std::string changed;
        for (const auto& [name, value] : fields) {
          // For an object that was absent before, nothing is skipped and each of its fields is
          // written.
          if (before != previous.objects.end()) {
            const auto f = before->second.find(name);
            if (f != before->second.end() && f->second == value) continue;
          }
          changed += " " + number(fieldNumber, name, 'f') + "=" + Hex(value, 8);
        }
        // A new object without fields still gets a line holding just its number; otherwise the
        // reader could not know that it exists.
        if (!changed.empty() || before == previous.objects.end()) lines += number(objectNumber, key, 'o') + changed + "\n";
      }
      std::string gone;
      for (const auto& [key, fields] : previous.objects)
        if (!s.objects.count(key)) gone += " " + number(objectNumber, key, 'o');
      if (!gone.empty()) lines += "-" + gone + "\n";
    }
    text += "c " + std::to_string(s.frame) + " " + Hex(s.hash, 16) + "\n" + lines;
    // The next checkpoint is compared with this one, so each must be kept even when nothing
    // changed.
    previous = s;
    return true;
  }, {}, /*loaded=*/true);
  if (!played.ok()) {
    err << "orvalen: " << played.error() << "\n";
    return 1;
  }
  const fs::path stateFile = StateFileFor(replayFile);
  // The replay file goes first; if that fails, the state file is not written.
  if (!WriteText(replayFile, ReplayJson(replay).dump() + "\n") ||
      !WriteText(stateFile, text)) {
    err << "orvalen: cannot write " << replayFile.string() << " or " << stateFile.string() << "\n";
    return 1;
  }
  out << "wrote " << replay.hashes.size() << " state hashes into " << replayFile.string() << " and the fields of each into "
      << stateFile.string() << "\n";
  return 0;
}

Result<StateRecord> LoadStateFile(const fs::path& file) {
  using R = Result<StateRecord>;
  StateRecord record;
  std::error_code ec;
  // A replay need not have a state file: the empty record still lets the hashes be checked, but
  // names no differences.
  if (!fs::is_regular_file(file, ec)) return R::Ok(std::move(record));
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> objects, fields;
  std::string line;
  int n = 0;
  bool inLoaded = false;  // the lines of "c 0": the scene as loaded
  const auto bad = [&](const std::string& why) { return R::Fail(file.string() + ": line " + std::to_string(n) + ": " + why); };
  // A whole number below `count` (an object's or a field's), taken from the front of `text`.
  const auto index = [](std::string_view& text, size_t count) -> std::optional<size_t> {
    // Stops after nine digits, so the sum cannot overflow. With count 20, "17 #9b" gives 17 and
    // leaves " #9b", while "20" is refused; on failure the text is not shortened.
    size_t value = 0, digits = 0;
    while (digits < text.size() && digits < 9 && text[digits] >= '0' && text[digits] <= '9')
      value = value * 10 + static_cast<size_t>(text[digits++] - '0');
    if (digits == 0 || value >= count) return std::nullopt;
    text.remove_prefix(digits);
    return value;
  };
  // Exactly `digits` lower-case hex digits.
  const auto hex = [](std::string_view text, size_t digits, uint64_t& value) {
    value = 0;
    if (text.size() != digits) return false;
    for (char c : text) {
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (d < 0) return false;
      value = value * 16 + static_cast<uint64_t>(d);
    }
    return true;
  };
  while (std::getline(in, line)) {
    ++n;
    std::string_view rest(line);
    if (n == 1) {
      if (rest.substr(0, kStateFileHeader.size()) != kStateFileHeader)
        return bad("expected \"" + std::string(kStateFileHeader) + " <replay>\"");
      continue;
    }
    if (rest.empty()) continue;
    const char kind = rest.front();
    // A name's place in its list is its number, matching the order in which WriteStateHashes gave
    // them out. Names may hold spaces, since the rest of the line is taken whole.
    if ((kind == 'o' || kind == 'f') && rest.size() > 2 && rest[1] == ' ') {
      (kind == 'o' ? objects : fields).emplace_back(rest.substr(2));
      continue;
    }
    if (kind == 'c' && rest.size() > 2 && rest[1] == ' ') {
      rest.remove_prefix(2);
      const size_t space = rest.find(' ');
      int frame = -1;
      const auto [end, fault] = std::from_chars(rest.data(), rest.data() + std::min(space, rest.size()), frame);
      uint64_t value = 0;
      const bool hash = space != std::string_view::npos && hex(rest.substr(space + 1), 16, value);
      // The frame a new "c" line must exceed: the last checkpoint's, 0 right after the loaded
      // scene, or -1 at the start, which lets "c 0" through. After "c 60", another "c 60" or a "c
      // 0" is an error and "c 120" is fine.
      const int last = record.checkpoints.empty() ? (n > 2 && inLoaded ? 0 : -1) : record.checkpoints.back().frame;
      if (fault != std::errc() || end != rest.data() + space || !hash || frame <= last || (frame == 0 && n > 2 && inLoaded))
        return bad("expected \"c <frame, after the last> <16 hex digits>\"");
      inLoaded = frame == 0;
      if (inLoaded) {
        record.loadedHash = value;
      } else {
        StateRecord::Checkpoint c;
        c.frame = frame;
        c.hash = value;
        record.checkpoints.push_back(std::move(c));
      }
      continue;
    }
    // Object lines belong to the latest "c" line, so one must have come first.
    if (!inLoaded && record.checkpoints.empty()) return bad("an object's hashes before the first checkpoint (\"c <frame> <hash>\")");
    if (kind == '-' && !inLoaded) {
      rest.remove_prefix(1);
      while (!rest.empty()) {
        if (rest.front() != ' ') return bad("expected the numbers of the objects gone");
        rest.remove_prefix(1);
        const auto o = index(rest, objects.size());
        if (!o) return bad("an object gone that was never named");
        record.checkpoints.back().gone.push_back(objects[*o]);
      }
      continue;
    }
    const auto o = index(rest, objects.size());
    if (!o) return bad("expected an object's number (one named by an \"o\" line above) and its hashes");
    if (inLoaded) {
      uint64_t value = 0;
      if (rest.size() < 2 || rest.substr(0, 2) != " #" || !hex(rest.substr(2), 8, value))
        return bad("expected \"<object> #<8 hex digits>\" in the scene as loaded");
      record.loaded[objects[*o]] = static_cast<uint32_t>(value);
      continue;
    }
    // Makes the entry before reading fields, so a line with only a number is kept as an object
    // that is new and has no fields.
    FieldHashes& hashes = record.checkpoints.back().changed[objects[*o]];
    while (!rest.empty()) {
      if (rest.front() != ' ') return bad("expected \" <field>=<8 hex digits>\"");
      rest.remove_prefix(1);
      const auto f = index(rest, fields.size());
      // Searched after the field number is cut off. From "4=9b0c1d2e 12=00ff00ff" the rest is
      // "=9b0c1d2e 12=00ff00ff", the space is at 9, and the 8 characters after "=" are the hash.
      const size_t next = rest.find(' ');
      uint64_t value = 0;
      if (!f || rest.empty() || rest.front() != '=' ||
          !hex(rest.substr(1, next == std::string_view::npos ? rest.size() - 1 : next - 1), 8, value))
        return bad("expected \"<field>=<8 hex digits>\" with a field named by an \"f\" line above");
      hashes[fields[*f]] = static_cast<uint32_t>(value);
      rest.remove_prefix(next == std::string_view::npos ? rest.size() : next);
    }
  }
  if (n == 0) return R::Fail(file.string() + ": empty");
  return R::Ok(std::move(record));
}

namespace {

// One line per object that differs: its fields that differ, or that it is in only one of the runs;
// for an object of `asLoaded` (recorded as it differed in the scene as loaded), that it did.
std::vector<std::string> Differences(const StateSnapshot& recorded, const StateSnapshot& seen,
                                     const std::set<std::string>& asLoaded) {
  std::vector<std::string> lines;
  for (const auto& [key, fields] : recorded.objects) {
    const auto now = seen.objects.find(key);
    if (now == seen.objects.end()) {
      lines.push_back(key + ": only in the recorded run");
      continue;
    }
    // Only the whole object's hash is known for these, so comparing fields would list misleading
    // names.
    if (asLoaded.count(key)) {
      lines.push_back(key + ": differs in the scene as loaded");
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

// What differs at `now`, the first checkpoint whose hash did not match: the recorded state there is
// this run's own state at the checkpoint before (whose hash matched) with the changes recorded since.
// Before the first checkpoint that is the scene as loaded, where only the objects' hashes are kept.
std::vector<std::string> NameDifferences(const StateRecord& record, const StateSnapshot& before, const StateSnapshot& now) {
  size_t i = 0;
  while (i < record.checkpoints.size() && record.checkpoints[i].frame != now.frame) ++i;
  // The recorded changes apply only on top of the checkpoint just before. If this run's snapshot
  // is from another frame, or the record lacks this checkpoint, nothing can be named and the list
  // is empty.
  if (i == record.checkpoints.size() || before.frame != (i == 0 ? 0 : record.checkpoints[i - 1].frame)) return {};
  StateSnapshot recorded = before;
  std::set<std::string> asLoaded;
  // With equal hashes this run's loaded scene stands in for the recorded one. Otherwise objects
  // absent from the recorded scene are dropped, and those missing here or with another hash are
  // marked in `asLoaded` with their fields emptied.
  if (i == 0 && record.loadedHash != before.hash) {
    for (auto it = recorded.objects.begin(); it != recorded.objects.end();)
      it = record.loaded.count(it->first) ? std::next(it) : recorded.objects.erase(it);
    for (const auto& [key, hash] : record.loaded) {
      const auto own = recorded.objects.find(key);
      if (own != recorded.objects.end() && ObjectHash(own->second) == hash) continue;
      asLoaded.insert(key);
      recorded.objects[key] = {};
    }
  }
  const StateRecord::Checkpoint& c = record.checkpoints[i];
  // An object gone by this checkpoint loses its mark too, so if this run still has it, it is
  // reported as only in this run.
  for (const auto& key : c.gone) {
    recorded.objects.erase(key);
    asLoaded.erase(key);
  }
  for (const auto& [key, fields] : c.changed)
    for (const auto& [name, value] : fields) recorded.objects[key][name] = value;
  for (const auto& [key, fields] : c.changed)
    if (!recorded.objects.count(key)) recorded.objects[key] = {};  // new, with no fields
  return Differences(recorded, now, asLoaded);
}

}  // namespace

// Plays until the first mismatch or the end. A mismatch is a successful result with `mismatch`
// set; an error means the replay could not be played.
Result<VerifyOutcome> VerifyReplay(const fs::path& assetsRoot, const Replay& replay, const StateRecord& recorded,
                                   const std::function<void(GameRunner&, int frame)>& beforeFrame) {
  std::map<int, uint64_t> expected(replay.hashes.begin(), replay.hashes.end());
  VerifyOutcome outcome;
  StateSnapshot previous;  // this run at its last checkpoint; the scene as loaded before the first
  const Status played = PlayForSnapshots(
      assetsRoot, replay,
      [&](const StateSnapshot& s) {
        const auto want = expected.find(s.frame);
        // Frame 0 is never judged, so a scene that loads differently shows up at the first
        // checkpoint that fails. A frame without a recorded hash passes too, but isn't counted as
        // matched.
        if (s.frame == 0 || want == expected.end() || want->second == s.hash) {
          if (want != expected.end()) ++outcome.checkpoints;
          previous = s;
          return true;
        }
        VerifyMismatch m;
        m.frame = s.frame;
        m.expected = want->second;
        m.seen = s.hash;
        // `previous` still holds the checkpoint before this one, which NameDifferences needs as
        // its base.
        m.differences = NameDifferences(recorded, previous, s);
        outcome.mismatch = std::move(m);
        return false;
      },
      beforeFrame, /*loaded=*/true);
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
  // An unreadable state file costs only the names; the check goes on with an empty record.
  if (!recorded.ok()) err << "orvalen: " << recorded.error() << " (differences will not be named)\n";
  auto outcome = VerifyReplay(assetsRoot, replay, recorded.ok() ? recorded.value() : StateRecord{});
  if (!outcome.ok()) {
    err << "orvalen: " << outcome.error() << "\n";
    return 1;
  }
  const VerifyOutcome& v = outcome.value();
  if (!v.mismatch) {
    out << "orvalen: verified " << replayFile.string() << ": " << v.checkpoints << " of " << replay.hashes.size()
        << " state hashes match\n";
    // Recorded checkpoints that were never reached fail the check: with hashes at 60, 120 and 180
    // but only 150 frames, 2 of 3 match and the status is 1.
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
