// A headless engine with the data subsystem registered, the build settings copied into its assets and
// a StorageService over a temporary data directory of its own.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/data/games_service_hook.h"
#include "game/data/player_data.h"
#include "game/data/register_data.h"
#include "game/data/save_manager.h"
#include "platform/scene/engine.h"
#include "platform/storage/storage_service.h"
#include "support/engine_fixture.h"

namespace orv::test {

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void UseRealBuildSettings(const TempDir& assets) {
  assets.Write("settings/build.json", ReadFile(std::filesystem::path(ORVALEN_SOURCE_DIR) / "assets/settings/build.json"));
}

// Stands in for the games-service adapter: counts what the record asks of it.
class FakeGamesService : public Component, public GamesServiceHook {
 public:
  void OpenSave(bool saving) override { (saving ? writeOpens : readOpens)++; }
  void AddScoreToLeaderboard(long long score) override { scores.push_back(score); }
  int writeOpens = 0;
  int readOpens = 0;
  std::vector<long long> scores;
};

class DataTest : public EngineTest {
 protected:
  DataTest() {
    UseRealBuildSettings(assets_);
    Attach(*engine_);
  }

  void Attach(Engine& engine) {
    RegisterData(engine.registry());
    auto storage = StorageService::Open(data_.path(), assets_.path(), &engine.log());
    EXPECT_TRUE(storage.ok()) << storage.error();
    storage_ = &engine.AddSystem(std::move(storage).value());
  }

  // The record's object, started (so it has created or loaded the save file).
  PlayerData& StartRecord(Engine& engine) {
    auto& record = engine.CreateObject("PlayerData").AddComponent<PlayerData>();
    engine.RunFrame(kFrame);
    return record;
  }
  PlayerData& StartRecord() { return StartRecord(*engine_); }

  std::filesystem::path SavePath() const { return data_.path() / "playerdata.dat"; }
  std::filesystem::path AsidePath() const { return data_.path() / "playerdata.dat.unreadable"; }
  std::string SaveBytes() const { return ReadFile(SavePath()); }
  void WriteSave(const std::string& bytes) const { data_.Write("playerdata.dat", bytes); }
  Log& log() { return engine_->log(); }

  TempDir data_;
  StorageService* storage_ = nullptr;
};

inline constexpr const char* kEmptyText = R"({"barrier":0,"heart":0,"worldsData":[]})";

}  // namespace orv::test
