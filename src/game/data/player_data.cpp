/*
 * Holds the player's progress in memory and hands it on to the local save, the cloud copy and the
 * leaderboard. UpdateWorldData changes an entry and then calls SaveData, which writes locally
 * before asking the games service to open the cloud copy. Saving does not report the score; that
 * takes a separate call to UpdateLightEssencesLeaderboard.
 */
#include "game/data/player_data.h"

#include <limits>

#include "game/data/games_service_hook.h"
#include "game/data/save_manager.h"
#include "platform/scene/engine.h"

namespace orv {

Ref<PlayerData> PlayerData::Instance;

void PlayerData::Start() {
  engine().DontDestroyOnLoad(gameObject());
  Instance.Reset(this);
  if (SaveManager::IsDataExists(engine())) (void)SaveManager::CreateNewData(engine());
  // A failed load (the plain first file, a damaged file) keeps the scene-set values; it is logged.
  (void)SaveManager::LoadPlayerData(engine());
}

GamesServiceHook* PlayerData::GamesService() const { return engine().FindObjectOfType<GamesServiceHook>(); }

Status PlayerData::SaveData() {
  if (auto s = SaveManager::SavePlayerData(*this); !s) return s;
  // The adapter commits the text of the local save file, so the local write has to come first. The
  // returned Status covers only that write, not the cloud's outcome.
  if (auto* games = GamesService()) games->OpenSave(true);
  return Status::Ok();
}

Status PlayerData::LoadData() { return SaveManager::LoadPlayerData(engine()); }

Status PlayerData::UpdateWorldData(const std::string& worldID, int progress, int lightEssence) {
  if (WorldData* w = FetchWorldDataByID(worldID)) {
    // The two bests are raised independently and may come from different runs: stored 80 and 5,
    // given 60 and 9, become 80 and 9.
    if (w->progress < progress) w->progress = progress;
    if (w->lightEssence < lightEssence) w->lightEssence = lightEssence;
  } else {
    worldsData.emplace_back(worldID, progress, lightEssence);
  }
  return SaveData();
}

WorldData* PlayerData::FetchWorldDataByID(const std::string& worldID) {
  for (WorldData& w : worldsData)
    if (w.worldID == worldID) return &w;
  return nullptr;
}

int PlayerData::GetAllLightEssense() const {
  // Loaded data may hold any 32-bit values; the sum saturates instead of overflowing.
  long long total = 0;
  for (const WorldData& w : worldsData) total += w.lightEssence;
  // Clamped only after the whole sum, so the order of the worlds cannot change the result. Two
  // worlds of 2,000,000,000 add up to 4,000,000,000 and return 2,147,483,647.
  if (total > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (total < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(total);
}

void PlayerData::UpdateLightEssencesLeaderboard() {
  if (auto* games = GamesService()) games->AddScoreToLeaderboard(GetAllLightEssense());
}

void RegisterPlayerData(TypeRegistry& registry) {
  registry.Register<PlayerData>("PlayerData")
      .Field("id", &PlayerData::id)
      .Field("barrier", &PlayerData::barrier)
      .Field("heart", &PlayerData::heart)
      .Field("worldsData", &PlayerData::worldsData)
      .StateFn("GetAllLightEssense", [](const PlayerData& p) { return p.GetAllLightEssense(); })
      .Operation("SaveData", &PlayerData::SaveDataOperation)
      .Operation("LoadData", &PlayerData::LoadDataOperation)
      .Operation("UpdateLightEssencesLeaderboard", &PlayerData::UpdateLightEssencesLeaderboard);
}

}  // namespace orv
