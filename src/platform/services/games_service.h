// GamesService: what the game asks of a games service (sign-in, cloud saved games, achievements,
// leaderboards, the service's own screens). Every answer arrives through a completion that the engine
// delivers on the game thread between frames, never inside the call. Held by GamesServiceSystem.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/bytes.h"

namespace orv {

enum class GamesStatus {
  Success,
  NotSignedIn,    // the request needs a signed-in player
  Offline,        // the service cannot be reached
  BadInput,       // unknown saved-game handle, bad name, unknown identifier, steps below 1
  InternalError,  // the service's own storage failed
};
const char* ToString(GamesStatus status);

// How an open settles versions of one saved game written by different devices.
enum class ConflictResolution {
  LongestPlaytime,  // the version with the most played time wins (ties: the one written last)
};

// One saved game as an open or a commit answers it. `handle` identifies this open: a read or a commit
// must pass metadata from an open that succeeded, and a commit closes it.
struct SavedGameMetadata {
  std::string name;
  std::string description;
  std::chrono::milliseconds totalTimePlayed{0};
  long long version = 0;  // 0 for a saved game nothing has been committed to yet
  int handle = 0;         // 0: not open
  bool isOpen() const { return handle != 0; }
};

// What a commit changes in the metadata besides the data; fields left empty keep their value.
struct SavedGameUpdate {
  std::optional<std::string> description;
  std::optional<std::chrono::milliseconds> totalTimePlayed;
};

class GamesService {
 public:
  using AuthenticateCallback = std::function<void(bool success)>;
  using OpenCallback = std::function<void(GamesStatus, const SavedGameMetadata&)>;
  using ReadCallback = std::function<void(GamesStatus, const Bytes& data)>;
  using CommitCallback = std::function<void(GamesStatus, const SavedGameMetadata&)>;
  using ReportCallback = std::function<void(bool success)>;

  virtual ~GamesService() = default;

  // Delivers the answers that are due, on the game's thread between frames; the service's engine system
  // calls it at the end of every frame, and no callback of the service runs at any other time.
  virtual void DeliverDue() = 0;

  // Answers at once, at any time.
  virtual bool IsAuthenticated() const = 0;
  // The signed-in player's identifier; empty when nobody is signed in.
  virtual std::string GetUserId() const = 0;
  virtual void Authenticate(AuthenticateCallback done) = 0;
  virtual void SignOut() = 0;

  // Opens the saved game `name`, creating an empty one when there is none, and settles conflicting
  // versions by `policy` before answering.
  virtual void OpenSavedGame(std::string_view name, ConflictResolution policy, OpenCallback done) = 0;
  virtual void ReadSavedGame(const SavedGameMetadata& opened, ReadCallback done) = 0;
  // Replaces the saved game's data with `data` and applies `update`; closes the open.
  virtual void CommitUpdate(const SavedGameMetadata& opened, const SavedGameUpdate& update, Bytes data,
                            CommitCallback done) = 0;

  // Completions may be empty: callers that ignore the answer pass nothing.
  virtual void ReportAchievementComplete(std::string_view id, ReportCallback done = {}) = 0;
  virtual void IncrementAchievement(std::string_view id, int steps, ReportCallback done = {}) = 0;
  virtual void ReportScore(std::string_view leaderboardId, long long score, ReportCallback done = {}) = 0;

  // The service's own screens, over the game; they do nothing while nobody is signed in.
  virtual void ShowAchievementsUI() = 0;
  virtual void ShowLeaderboardUI() = 0;
};

}  // namespace orv
