// LocalGamesService: the games service that works offline on any machine. Sign-in, saved games,
// achievements and leaderboards live in files under the data directory ("games/"); completions are
// queued and delivered by DeliverDue at the end of a frame, a set number of frames after the request.
// Owned by GamesServiceSystem; the FileStorage and Log it is given must outlive it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/services/completion_queue.h"
#include "platform/services/games_catalogue.h"
#include "platform/services/games_service.h"
#include "platform/services/saved_game_record.h"

namespace orv {

class FileStorage;
class Log;

// How the local service behaves; scenarios and the command line change it (ConfigureGamesService).
struct LocalGamesSettings {
  bool isSignInFailing = false;  // every sign-in attempt fails
  int delayFrames = 1;           // frames between a request and its completion (0: the same frame's end)
  bool isOffline = false;        // sign-in and every request fail as unreachable
};

enum class GamesScreen { Achievements, Leaderboards };

class LocalGamesService : public GamesService {
 public:
  static constexpr const char* StateFile = "games/state.json";
  static constexpr const char* UserId = "local-player";

  // Reads the achievement and leaderboard state left by earlier runs. A damaged state file (or a folder
  // in its place) is moved to "games/state.json.unreadable" with a warning, and the service starts
  // with none; one that will not open (permissions) is left as it is and reports fail for the run.
  LocalGamesService(FileStorage& files, GamesCatalogue catalogue, Log* log = nullptr);

  // GamesService.
  bool IsAuthenticated() const override { return isAuthenticated_; }
  std::string GetUserId() const override { return isAuthenticated_ ? UserId : ""; }
  void Authenticate(AuthenticateCallback done) override;
  void SignOut() override { isAuthenticated_ = false; }
  void OpenSavedGame(std::string_view name, ConflictResolution policy, OpenCallback done) override;
  void ReadSavedGame(const SavedGameMetadata& opened, ReadCallback done) override;
  void CommitUpdate(const SavedGameMetadata& opened, const SavedGameUpdate& update, Bytes data,
                    CommitCallback done) override;
  void ReportAchievementComplete(std::string_view id, ReportCallback done = {}) override;
  void IncrementAchievement(std::string_view id, int steps, ReportCallback done = {}) override;
  void ReportScore(std::string_view leaderboardId, long long score, ReportCallback done = {}) override;
  void ShowAchievementsUI() override { Show(GamesScreen::Achievements); }
  void ShowLeaderboardUI() override { Show(GamesScreen::Leaderboards); }

  // End of a frame: does the work of every request that is due and calls its completion, in the order
  // asked. Requests made by those completions count as made in the next frame.
  void DeliverDue() override { queue_.DeliverDue(); }
  size_t pendingCount() const { return queue_.size(); }

  LocalGamesSettings& settings() { return settings_; }
  const GamesCatalogue& catalogue() const { return catalogue_; }

  // What the screens show.
  struct AchievementState {
    const AchievementDef* def;
    bool isUnlocked = false;
    int currentSteps = 0;
  };
  std::vector<AchievementState> Achievements() const;
  std::optional<long long> BestScore(std::string_view leaderboardId) const;
  // Who builds the screens (GamesServiceSystem); without one, Show… does nothing.
  void SetScreenPresenter(std::function<void(GamesScreen)> presenter) { presenter_ = std::move(presenter); }

  // The saved game as its file holds it now (for tests and tools); an empty record when there is none.
  Result<SavedGameRecord> ReadRecord(std::string_view name) const;
  // The record behind a handle from OpenSavedGame: reachable, the handle still open for that name,
  // and the file readable; otherwise why not.
  GamesStatus OpenedRecord(const SavedGameMetadata& opened, SavedGameRecord& out) const;
  // Another device commits `data` against an older version: the next open settles the conflict.
  Status AddConflictingVersion(std::string_view name, Bytes data, std::string description,
                               std::chrono::milliseconds totalTimePlayed);

 private:
  struct Progress {
    bool isUnlocked = false;
    int steps = 0;
  };
  void Enqueue(std::function<void()> work);
  // The status every request answers before its own checks: signed in and reachable.
  GamesStatus Reachable() const;
  Status WriteRecord(std::string_view name, const SavedGameRecord& record);
  // The saved game's file reads, but what it holds is no saved game.
  bool IsDamagedRecord(std::string_view name) const;
  void LoadState();
  // Writes the state with `achievements`/`scores` in place of the current ones; only on success they
  // become current, so a failed write never reads as a success.
  bool CommitState(std::map<std::string, Progress, std::less<>> achievements,
                   std::map<std::string, long long, std::less<>> scores);
  void Show(GamesScreen screen);
  SavedGameMetadata Metadata(std::string_view name, const SavedGameRecord& record, int handle) const;
  void Warn(const std::string& line) const;

  FileStorage& files_;
  GamesCatalogue catalogue_;
  Log* log_;
  LocalGamesSettings settings_;
  bool isAuthenticated_ = false;
  bool isStateHeld_ = false;  // the state file exists and cannot be read: nothing is written over it
  CompletionQueue queue_;
  int nextHandle_ = 1;
  std::map<int, std::string> openHandles_;  // handle -> saved game name
  std::map<std::string, Progress, std::less<>> achievements_;
  std::map<std::string, long long, std::less<>> scores_;
  std::function<void(GamesScreen)> presenter_;
};

}  // namespace orv
