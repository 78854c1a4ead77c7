/*
 * Plays the part of an online games service using files in FileStorage. Requests with a completion
 * are queued, and they check reachability, sign-in and input when they are delivered, not when
 * they are made. Saved games have a record file each and are reached through handles: an open
 * issues one, reads and commits must present it, and a successful commit removes it. Achievements
 * and scores share one state file, loaded by the constructor and rewritten by CommitState after
 * each accepted report.
 */
#include "platform/services/local_games_service.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/storage/file_storage.h"
#include "platform/storage/state_file.h"

namespace orv {

namespace {
using Json = nlohmann::json;
}

LocalGamesService::LocalGamesService(FileStorage& files, GamesCatalogue catalogue, Log* log)
    : files_(files), catalogue_(std::move(catalogue)), log_(log), queue_("Games service", log) {
  LoadState();
}

void LocalGamesService::Warn(const std::string& line) const {
  if (log_) log_->Warning("Games service: " + line);
}

// The delay is read when the request is made, so changing it leaves requests already queued on
// their old frame.
void LocalGamesService::Enqueue(std::function<void()> work) { queue_.Enqueue(settings_.delayFrames, std::move(work)); }

GamesStatus LocalGamesService::Reachable() const {
  // Offline is tested first, so a player who is both offline and signed out gets Offline.
  if (settings_.isOffline) return GamesStatus::Offline;
  if (!isAuthenticated_) return GamesStatus::NotSignedIn;
  return GamesStatus::Success;
}

void LocalGamesService::Authenticate(AuthenticateCallback done) {
  Enqueue([this, done = std::move(done)] {
    // Decided at delivery from the settings of that moment. A failed attempt also ends an earlier
    // sign-in, because the flag is overwritten either way.
    isAuthenticated_ = !settings_.isOffline && !settings_.isSignInFailing;
    if (!isAuthenticated_) Warn(settings_.isOffline ? "sign-in failed: offline" : "sign-in failed");
    if (done) done(isAuthenticated_);
  });
}

SavedGameMetadata LocalGamesService::Metadata(std::string_view name, const SavedGameRecord& record, int handle) const {
  SavedGameMetadata m;
  m.name = std::string(name);
  m.description = record.current.description;
  m.totalTimePlayed = record.current.totalTimePlayed;
  m.version = record.version;
  m.handle = handle;
  return m;
}

// A file that does not exist is a success with an empty record, which is how opening an unknown
// name creates a saved game. An unusable name, a failed read and unparsable text are all failures.
Result<SavedGameRecord> LocalGamesService::ReadRecord(std::string_view name) const {
  auto file = SavedGameFile(name);
  if (!file) return Result<SavedGameRecord>::Fail(file.error());
  if (!files_.Exists(file.value())) return Result<SavedGameRecord>::Ok({});
  auto bytes = files_.ReadAllBytes(file.value());
  if (!bytes) return Result<SavedGameRecord>::Fail(bytes.error());
  return SavedGameRecord::FromJson(ToText(bytes.value()), file.value());
}

// Meant to be asked after ReadRecord has failed: if the bytes can be read, the content must be at
// fault. A storage failure gives false, so a file that may be good is not put aside.
bool LocalGamesService::IsDamagedRecord(std::string_view name) const {
  auto file = SavedGameFile(name);
  return file && files_.Exists(file.value()) && files_.ReadAllBytes(file.value()).ok();
}

Status LocalGamesService::WriteRecord(std::string_view name, const SavedGameRecord& record) {
  auto file = SavedGameFile(name);
  if (!file) return Status::Fail(file.error());
  return files_.WriteAllText(file.value(), record.ToJson());
}

void LocalGamesService::OpenSavedGame(std::string_view name, ConflictResolution policy, OpenCallback done) {
  // The name is copied into the lambda because the caller's view may be gone when the work runs
  // some frames later.
  Enqueue([this, name = std::string(name), policy, done = std::move(done)] {
    auto answer = [&](GamesStatus s, const SavedGameMetadata& m = {}) {
      if (done) done(s, m);
    };
    if (auto s = Reachable(); s != GamesStatus::Success) return answer(s);
    if (!SavedGameFile(name)) return answer(GamesStatus::BadInput);
    auto record = ReadRecord(name);
    if (!record && IsDamagedRecord(name)) {
      // The file reads but is no saved game (empty, cut short, foreign): kept aside, and the open
      // answers an empty saved game so the next commit writes a good one.
      Warn(KeepStateAside(files_, SavedGameFile(name).value(), record.error()));
      // With the damaged file moved away this read finds nothing and gives an empty record. If the
      // file is still in place, the read fails again and the open answers InternalError.
      record = ReadRecord(name);
    }
    if (!record) {
      Warn(record.error());
      return answer(GamesStatus::InternalError);
    }
    // A settled conflict is stored before a handle is issued, because reads and commits load the
    // record from the file again and would otherwise meet the unsettled one.
    if (record->Resolve(policy)) {
      if (auto written = WriteRecord(name, record.value()); !written) {
        Warn(written.error());
        return answer(GamesStatus::InternalError);
      }
    }
    // Each open gets its own handle, so one saved game can be open several times and a commit
    // closes just the handle it was given.
    const int handle = nextHandle_++;
    openHandles_[handle] = name;
    answer(GamesStatus::Success, Metadata(name, record.value(), handle));
  });
}

// Shared gate of reads and commits: the service must be reachable, the handle must be open, and it
// must belong to the name given. The record is loaded afresh, so `out` holds what is stored now,
// not what the open saw. `out` is untouched on failure.
GamesStatus LocalGamesService::OpenedRecord(const SavedGameMetadata& opened, SavedGameRecord& out) const {
  if (auto s = Reachable(); s != GamesStatus::Success) return s;
  const auto open = openHandles_.find(opened.handle);
  if (open == openHandles_.end() || open->second != opened.name) return GamesStatus::BadInput;
  auto record = ReadRecord(opened.name);
  if (!record) {
    Warn(record.error());
    return GamesStatus::InternalError;
  }
  out = std::move(record).value();
  return GamesStatus::Success;
}

void LocalGamesService::ReadSavedGame(const SavedGameMetadata& opened, ReadCallback done) {
  Enqueue([this, opened, done = std::move(done)] {
    auto answer = [&](GamesStatus s, const Bytes& data = {}) {
      if (done) done(s, data);
    };
    SavedGameRecord record;
    if (auto s = OpenedRecord(opened, record); s != GamesStatus::Success) return answer(s);
    answer(GamesStatus::Success, record.current.data);
  });
}

void LocalGamesService::CommitUpdate(const SavedGameMetadata& opened, const SavedGameUpdate& update, Bytes data,
                                     CommitCallback done) {
  Enqueue([this, opened, update, data = std::move(data), done = std::move(done)] {
    auto answer = [&](GamesStatus s, const SavedGameMetadata& m = {}) {
      if (done) done(s, m);
    };
    // Starts from the stored record, so fields the update leaves out keep their value. If two
    // opens both saw version 3, the first commit writes 4 and the second writes 5, replacing the
    // first one's data.
    SavedGameRecord next;
    if (auto s = OpenedRecord(opened, next); s != GamesStatus::Success) return answer(s);
    next.current.data = data;
    if (update.description) next.current.description = *update.description;
    // A negative time is stored as 0.
    if (update.totalTimePlayed) next.current.totalTimePlayed = std::max(std::chrono::milliseconds(0), *update.totalTimePlayed);
    next.current.sequence = next.NextSequence();
    ++next.version;
    // The handle is erased only after the write succeeds, so the order of these two steps is what
    // allows a retry.
    if (auto written = WriteRecord(opened.name, next); !written) {
      Warn(written.error());
      return answer(GamesStatus::InternalError);  // the open stays usable for another try
    }
    openHandles_.erase(opened.handle);  // one commit per open
    // Handle 0 marks the answered metadata as not open; another commit needs a new open.
    answer(GamesStatus::Success, Metadata(opened.name, next, 0));
  });
}

// Works at once, without the queue and without asking for sign-in or a reachable service. The
// version is added beside the current one and waits there until an open settles the record.
Status LocalGamesService::AddConflictingVersion(std::string_view name, Bytes data, std::string description,
                                                std::chrono::milliseconds totalTimePlayed) {
  auto record = ReadRecord(name);
  if (!record) return Status::Fail(record.error());
  SavedGameRecord next = std::move(record).value();
  SavedGameVersion v{std::move(data), std::move(description), totalTimePlayed, next.NextSequence()};
  next.conflicts.push_back(std::move(v));
  return WriteRecord(name, next);
}

void LocalGamesService::ReportAchievementComplete(std::string_view id, ReportCallback done) {
  Enqueue([this, id = std::string(id), done = std::move(done)] {
    bool ok = false;
    const AchievementDef* def = catalogue_.FindAchievement(id);
    if (Reachable() == GamesStatus::Success && def) {
      // Changes are made on a copy, and CommitState adopts it only once the file is written. A
      // failed write therefore leaves the progress in memory equal to what was stored before.
      auto next = achievements_;
      next[id].isUnlocked = true;
      // Fills the steps as well, so an incremental achievement completed in one report does not
      // keep a partial count.
      if (def->isIncremental()) next[id].steps = def->totalSteps;
      ok = CommitState(std::move(next), scores_);
    } else if (!def) {
      Warn("unknown achievement \"" + id + "\"");
    }
    if (done) done(ok);
  });
}

void LocalGamesService::IncrementAchievement(std::string_view id, int steps, ReportCallback done) {
  Enqueue([this, id = std::string(id), steps, done = std::move(done)] {
    bool ok = false;
    const AchievementDef* def = catalogue_.FindAchievement(id);
    // Refusals are tested before reachability, so a wrong identifier, a non-incremental
    // achievement or a step count below 1 is logged even while offline.
    if (!def || !def->isIncremental() || steps < 1) {
      Warn("increment of \"" + id + "\" by " + std::to_string(steps) + " refused");
    } else if (Reachable() == GamesStatus::Success) {
      auto next = achievements_;
      Progress& p = next[id];
      // Added as long long so that a large `steps` cannot overflow int, then capped at the total:
      // 45 steps plus 10 with a total of 50 gives 50, which unlocks it on the next line.
      p.steps = static_cast<int>(std::min<long long>(def->totalSteps, static_cast<long long>(p.steps) + steps));
      if (p.steps >= def->totalSteps) p.isUnlocked = true;
      ok = CommitState(std::move(next), scores_);
    }
    if (done) done(ok);
  });
}

void LocalGamesService::ReportScore(std::string_view leaderboardId, long long score, ReportCallback done) {
  Enqueue([this, id = std::string(leaderboardId), score, done = std::move(done)] {
    bool ok = false;
    if (!catalogue_.FindLeaderboard(id)) {
      Warn("unknown leaderboard \"" + id + "\"");
    } else if (Reachable() == GamesStatus::Success) {
      auto next = scores_;
      // The first score is stored as it is, even a negative one; comparing it with a default of 0
      // would lose it. Later reports keep the higher value: 120 after 300 leaves 300 and still
      // answers true if the write succeeds.
      auto [it, isNew] = next.try_emplace(id, score);
      if (!isNew) it->second = std::max(it->second, score);
      ok = CommitState(achievements_, std::move(next));
    }
    if (done) done(ok);
  });
}

// Walks the catalogue, so the result has its order and includes achievements with no progress yet.
// Stored progress for an identifier the catalogue lacks is left out here but stays in
// achievements_. The def pointers refer into this service's catalogue, so the result must not
// outlive it.
std::vector<LocalGamesService::AchievementState> LocalGamesService::Achievements() const {
  std::vector<AchievementState> out;
  for (const auto& def : catalogue_.achievements) {
    AchievementState s{&def};
    if (auto it = achievements_.find(def.id); it != achievements_.end()) {
      s.isUnlocked = it->second.isUnlocked;
      // The stored count can exceed a total that was since lowered: 80 stored steps against a
      // total of 50 show as 50. The unlocked flag is not recalculated here.
      s.currentSteps = std::min(it->second.steps, def.totalSteps);
    }
    out.push_back(s);
  }
  return out;
}

std::optional<long long> LocalGamesService::BestScore(std::string_view leaderboardId) const {
  if (auto it = scores_.find(leaderboardId); it != scores_.end()) return it->second;
  return std::nullopt;
}

// Runs inside the call, not through the queue, and checks sign-in but not the offline setting.
// Without a presenter it does nothing.
void LocalGamesService::Show(GamesScreen screen) {
  if (!isAuthenticated_) {
    Warn(std::string("nobody is signed in; the ") +
         (screen == GamesScreen::Achievements ? "achievements" : "leaderboards") + " screen stays closed");
    return;
  }
  if (presenter_) presenter_(screen);
}

// Takes both maps because they share one file and each write replaces all of it; a report changes
// one and passes the other along unchanged. The members are assigned last, so false means neither
// memory nor the accepted state has moved on.
bool LocalGamesService::CommitState(std::map<std::string, Progress, std::less<>> achievements,
                                    std::map<std::string, long long, std::less<>> scores) {
  // Set when the state file could not be loaded or put aside; writing now would replace progress
  // that was never read.
  if (isStateHeld_) {
    Warn(std::string(StateFile) + " cannot be read; the report is not recorded");
    return false;
  }
  Json a = Json::object();
  for (const auto& [id, p] : achievements) a[id] = Json{{"unlocked", p.isUnlocked}, {"steps", p.steps}};
  Json l = Json::object();
  for (const auto& [id, best] : scores) l[id] = best;
  if (auto written = files_.WriteAllText(StateFile, Json{{"achievements", a}, {"leaderboards", l}}.dump(2)); !written) {
    Warn(written.error());
    return false;
  }
  achievements_ = std::move(achievements);
  scores_ = std::move(scores);
  return true;
}

// Fills local maps first and adopts them only if every entry is valid, so a file with one bad
// entry contributes nothing. A missing file leaves both maps empty, as on a first run.
void LocalGamesService::LoadState() {
  StateFileRead read = ReadStateFile(files_, StateFile);
  switch (read.kind) {
    case StateFileRead::Kind::Missing: return;
    case StateFileRead::Kind::Held:
      // Starting from nothing would overwrite the player's achievements at the first report.
      isStateHeld_ = true;
      if (log_) log_->Error("Games service: " + read.message + "; achievements and scores are not recorded");
      return;
    case StateFileRead::Kind::KeptAside: Warn(read.message + "; starting with no progress"); return;
    case StateFileRead::Kind::Read: break;
  }
  std::string problem;
  std::map<std::string, Progress, std::less<>> achievements;
  std::map<std::string, long long, std::less<>> scores;
  // With exceptions turned off, malformed text gives a discarded value. That is not an object, so
  // it takes the same path as a wrong layout.
  const Json root = Json::parse(ToText(read.bytes), nullptr, false);
  const auto a = root.is_object() ? root.find("achievements") : root.end();
  const auto l = root.is_object() ? root.find("leaderboards") : root.end();
  if (!root.is_object() || a == root.end() || !a->is_object() || l == root.end() || !l->is_object()) {
    problem = "expected {\"achievements\": {...}, \"leaderboards\": {...}}";
  } else {
    for (const auto& [id, p] : a->items()) {
      const auto u = p.is_object() ? p.find("unlocked") : p.end();
      const auto s = p.is_object() ? p.find("steps") : p.end();
      // The range is checked on the wide integer before the value is read as int below; 1000000000
      // is also the largest total the catalogue accepts.
      if (u == p.end() || !u->is_boolean() || s == p.end() || !s->is_number_integer() || s->get<long long>() < 0 ||
          s->get<long long>() > 1000000000) {
        problem = "achievement \"" + id + "\": expected {\"unlocked\": bool, \"steps\": whole number}";
        break;
      }
      achievements[id] = {u->get<bool>(), s->get<int>()};
    }
    for (const auto& [id, best] : l->items()) {
      if (!best.is_number_integer()) {
        problem = "leaderboard \"" + id + "\": expected a whole number";
        break;
      }
      scores[id] = best.get<long long>();
    }
  }
  if (problem.empty()) {
    achievements_ = std::move(achievements);
    scores_ = std::move(scores);
    return;
  }
  // Kept for a person to look at before the next report replaces it.
  const std::string kept = KeepStateAside(files_, StateFile, problem);
  // If the file is still there, putting it aside did not work. Holding the state then keeps the
  // next report from overwriting it.
  if (files_.IsPresent(StateFile)) {
    isStateHeld_ = true;
    if (log_) log_->Error("Games service: " + kept + "; achievements and scores are not recorded");
    return;
  }
  Warn(kept + "; starting with no progress");
}

}  // namespace orv
