// Hashes of the whole game state, for replays that prove a run still plays as it did when it was
// recorded. Every 60 frames the runner takes a snapshot: each object (active or not, in every loaded
// scene) with its GameObject part, transform and every registered component's fields and state; each
// Rigidbody2D's body position, velocity and angular velocity; and the engine's time scale and random
// generator. The replay keeps one 64-bit hash per checkpoint; a companion file beside it
// (forest.json -> forest.state) keeps a 32-bit hash of every field of every object, each checkpoint
// only what changed, so a check that fails can name what differs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/replay.h"

namespace orv {

class Engine;
class GameRunner;

constexpr int kStateHashEvery = 60;  // frames between checkpoints

// One object's fields by "Component.field" ("Transform.position", "Mover#2.velocity"), each a
// 32-bit hash of its value.
using FieldHashes = std::map<std::string, uint32_t>;

struct StateSnapshot {
  int frame = 0;
  uint64_t hash = 0;
  // Keyed by the object's path: "forest/Enemies/Slime", a repeated name among siblings as "Slime#2";
  // the engine's own values under "(engine)".
  std::map<std::string, FieldHashes> objects;
};

StateSnapshot TakeStateSnapshot(Engine& engine, int frame);

// Plays `replay` in a fresh runner set up as `orvalen make-replay` and `--verify` both run it (a
// scratch data folder, the replay's seed), calling `checkpoint` after every 60th frame (and with
// `loaded`, first with frame 0: the scene as loaded, before any frame) and `beforeFrame` (when given)
// just before each frame runs. Returns an error when the scene does not load.
Status PlayForSnapshots(const std::filesystem::path& assetsRoot, const Replay& replay,
                        const std::function<bool(const StateSnapshot&)>& checkpoint,
                        const std::function<void(GameRunner&, int frame)>& beforeFrame = {}, bool loaded = false);

// One hash of all of an object's field hashes.
uint32_t ObjectHash(const FieldHashes& fields);

// What a companion file keeps: each object's hash in the scene as loaded, and at each checkpoint only
// what changed since the one before (since the scene as loaded, for the first). A run that matched the
// hash of the checkpoint before a mismatch held the recorded state there, so its own state then and
// the changes recorded since name what differs, field by field; before the first checkpoint, the
// objects that differ as loaded are named (not their fields).
struct StateRecord {
  uint64_t loadedHash = 0;
  std::map<std::string, uint32_t> loaded;  // object -> ObjectHash of its fields as loaded
  struct Checkpoint {
    int frame = 0;
    uint64_t hash = 0;
    std::map<std::string, FieldHashes> changed;  // objects new or changed: their new or changed fields
    std::vector<std::string> gone;
  };
  std::vector<Checkpoint> checkpoints;
};

// The companion file of a replay: forest.json -> forest.state. Plain text, a line a record:
//   orvalen-state 1 forest.json        the first line, naming the replay
//   o forest/Enemies/Robomb#2          names the next object (numbered from 0 in the order named)
//   f Transform.position               names the next field
//   c 0 76ab22576e211380               the scene as loaded: its hash, then a line an object:
//   17 #9b0c1d2e                         the object's hash
//   c 120 76ab22576e211380             a checkpoint: its frame and the replay's hash there, then
//   17 4=9b0c1d2e 12=00ff00ff            an object new or changed since the one before: fields=hashes
//   - 17 40                              the objects gone since the one before
// Names come before their first use.
inline constexpr std::string_view kStateFileHeader = "orvalen-state 1";
std::filesystem::path StateFileFor(const std::filesystem::path& replayFile);

// Plays the replay, puts its hashes into the replay file (its inputs unchanged) and writes the
// companion file. Exit status 0, or 1 with the reason on `err`.
int WriteStateHashes(const std::filesystem::path& assetsRoot, const std::filesystem::path& replayFile,
                     std::ostream& out, std::ostream& err);

// The first checkpoint whose hash differs, with what differs: one line per object, naming the fields.
struct VerifyMismatch {
  int frame = 0;
  uint64_t expected = 0, seen = 0;
  std::vector<std::string> differences;  // "Runner: Mover.velocity, Transform.position"
};

struct VerifyOutcome {
  int checkpoints = 0;  // how many matched before the end or the mismatch
  std::optional<VerifyMismatch> mismatch;
};

// Plays `replay` against its recorded hashes; `recorded` (the companion file, possibly empty) names
// the objects and fields of a mismatch.
Result<VerifyOutcome> VerifyReplay(const std::filesystem::path& assetsRoot, const Replay& replay,
                                   const StateRecord& recorded,
                                   const std::function<void(GameRunner&, int frame)>& beforeFrame = {});

// Reads a companion file; a missing file gives an empty record, a malformed one an error naming the line.
Result<StateRecord> LoadStateFile(const std::filesystem::path& file);

// `orvalen --headless --replay FILE --verify`: exit 0 when every checkpoint matched, 1 at the first
// that did not (the frame, both hashes and what differs), 1 also for a replay without hashes.
int RunVerify(const std::filesystem::path& assetsRoot, const std::filesystem::path& replayFile, const Replay& replay,
              std::ostream& out, std::ostream& err);

}  // namespace orv
