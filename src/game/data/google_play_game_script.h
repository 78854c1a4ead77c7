// GooglePlayGameScript: the game's adapter to the games service. Signs the player in when it starts,
// mirrors the player record to the cloud saved game "Orvalen" (read and merged once per run before any
// write), reports achievements and the leaderboard score, and opens the service's screens.
// One per run on a scene object; reached through `Instance`. Owned by its object.
#pragma once

#include <optional>
#include <string>

#include "game/data/games_service_hook.h"
#include "platform/core/result.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/services/games_service.h"
#include "platform/storage/local_date_time.h"

namespace orv {

class TypeRegistry;

class GooglePlayGameScript : public Component, public GamesServiceHook {
 public:
  static constexpr const char* DefaultCloudSaveName = "Orvalen";

  // The running adapter; empty before one starts and once its object is gone.
  static Ref<GooglePlayGameScript> Instance;

  // The mode of the latest OpenSave: true to write the cloud copy, false to read it. Each open's
  // completion acts on the mode it was asked with, so a write-open asked while the start's read-open
  // is under way can no longer turn that read into a write.
  bool isSaving = false;
  // A cloud copy has been read (and merged, when it held any data) in this run; never set back.
  bool isCloudLoaded = false;
  // Where the commit description's date and time come from; tests fix it.
  LocalClock clock = LocalDateTime::Now;

  // Publishes Instance; reads the cloud copy when a player is signed in, else signs in.
  void Start() override;

  // Class-wide: through Instance, with or without a signed-in player; answers are ignored.
  static void UnlockAchievement(const std::string& id);
  static void IncrementAchievement(const std::string& id, int stepsToIncrement);
  static void AddScoreToLeaderboard(const std::string& leaderboardId, long long score);
  // Writes the debug log line "show", then opens the service's achievements screen.
  static void ShowAchievementsUI();
  static void ShowLeaderboardsUI();
  // The signed-in player's identifier, or empty.
  static std::string GetUserID();

  // When the attempt ends, successful or not, opens the cloud copy for reading.
  void SignIn();
  void SignOut();
  // Opens the cloud copy for reading (false) or writing (true); nothing while nobody is signed in.
  void OpenSave(bool saving) override;
  // The decrypted text of the local save file, or none.
  std::optional<std::string> GetJsonSaveFile();
  // Merges `savejson` into the record.
  Status LoadSaveString(const std::string& savejson);

  // Completions of the open, read and commit requests.
  void SaveGameOpened(GamesStatus status, const SavedGameMetadata& meta, bool saving);
  void SaveRead(GamesStatus status, const Bytes& data);
  void SaveUpdate(GamesStatus status, const SavedGameMetadata& meta) {}

  // GamesServiceHook: the light-essence total to `leaderboard_light_essences`.
  void AddScoreToLeaderboard(long long score) override;

 private:
  GamesService* Service() const;
  std::string CloudSaveName() const;
  void KeepUnreadableCloudCopyAside(const Bytes& data, const std::string& why);
  // Operation forms for buttons and scenarios (one argument or none).
  void UnlockAchievementOperation(const std::string& id) { UnlockAchievement(id); }
  void IncrementAchievementOperation(const std::string& id) { IncrementAchievement(id, 1); }
  void ShowAchievementsUIOperation() { ShowAchievementsUI(); }
  void ShowLeaderboardsUIOperation() { ShowLeaderboardsUI(); }
  void LoadSaveStringOperation(const std::string& json) { (void)LoadSaveString(json); }
  friend void RegisterGooglePlayGameScript(TypeRegistry& registry);
};

void RegisterGooglePlayGameScript(TypeRegistry& registry);

}  // namespace orv
