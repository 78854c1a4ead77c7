// PlayerData: the running player record (shields, hearts, per-world bests), on the object "PlayerData"
// that keeps itself across scene loads. One per run, published as `Instance` when it starts; every other
// part of the game reads and changes it there and calls SaveData after a change. Owned by its object.
#pragma once


#include <string>
#include <vector>

#include "game/data/world_data.h"
#include "platform/core/result.h"
#include "platform/core/saturating.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace orv {

class GamesServiceHook;
class TypeRegistry;


class PlayerData : public Component {
 public:
  // The running record; empty before one starts and once its object is gone.
  static Ref<PlayerData> Instance;

  std::string id;                      // not read, not saved
  int barrier = 0;                     // shields
  int heart = 0;                       // hearts
  std::vector<WorldData> worldsData;   // in the order worlds were first recorded

  // Marks the object persistent, publishes Instance, creates the save file when absent and merges it.
  void Start() override;

  // Writes the local save file; only when that succeeded, opens the cloud copy for writing.
  Status SaveData();
  // Reads, decrypts and merges the local save file.
  Status LoadData();
  // Keeps the better of the stored and given values (a new world is appended whatever the values),
  // then saves, also when nothing changed.
  Status UpdateWorldData(const std::string& worldID, int progress, int lightEssence);
  // The first entry for `worldID`, or null. The pointer lives until worldsData changes.
  WorldData* FetchWorldDataByID(const std::string& worldID);
  // Sum of lightEssence over all worlds: the unlock currency and the leaderboard score.
  int GetAllLightEssense() const;
  void UpdateLightEssencesLeaderboard();

 private:
  GamesServiceHook* GamesService() const;
  // Operation forms for buttons and scenarios, whose calls have no result.
  void SaveDataOperation() { (void)SaveData(); }
  void LoadDataOperation() { (void)LoadData(); }
  friend void RegisterPlayerData(TypeRegistry& registry);
};

void RegisterPlayerData(TypeRegistry& registry);

}  // namespace orv
