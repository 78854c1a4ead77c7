// A headless engine with a StorageService over a temporary data directory, the real games-service
// settings copied into its assets, and the services registered.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/scene/engine.h"
#include "platform/services/games_service_system.h"
#include "platform/services/local_games_service.h"
#include "platform/services/register_services.h"
#include "platform/storage/storage_service.h"
#include "support/engine_fixture.h"

namespace orv::test {

// Reads in binary so that the copied asset has exactly the bytes of the source. A file that cannot
// be opened gives an empty string, not an error.
inline std::string SourceFile(const std::string& relative) {
  std::ifstream in(std::filesystem::path(ORVALEN_SOURCE_DIR) / relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ServicesTest : public EngineTest {
 protected:
  // Order matters here: the assets are written and the storage system is added before
  // RegisterServices runs, so both are there for the services to use.
  ServicesTest() {
    WriteAsset("settings/build.json", SourceFile("assets/settings/build.json"));
    WriteAsset("settings/games_service.json", SourceFile("assets/settings/games_service.json"));
    WriteAsset("settings/store.json", SourceFile("assets/settings/store.json"));
    for (const char* screen : {"GamesServiceScreen", "GamesServiceRow", "RewardedVideoScreen"})
      WriteAsset(std::string("Resources/Prefabs/Services/") + screen + ".json",
                 SourceFile(std::string("assets/Resources/Prefabs/Services/") + screen + ".json"));
    auto storage = StorageService::Open(data_.path(), assets_.path(), &engine_->log());
    // EXPECT is used because ASSERT returns from its function with a void expression, which a
    // constructor does not allow.
    EXPECT_TRUE(storage.ok()) << storage.error();
    // The engine takes ownership; storage_ is a borrowed pointer for the tests.
    storage_ = &engine_->AddSystem(std::move(storage).value());
    auto registered = RegisterServices(*engine_);
    EXPECT_TRUE(registered.ok()) << registered.error();
    system_ = engine_->GetSystem<GamesServiceSystem>();
  }

  LocalGamesService& games() { return *system_->local(); }
  FileStorage& files() { return storage_->files(); }
  void SignIn() {
    // The empty callback means the outcome is read from IsAuthenticated once nothing is pending.
    // Unlike Settle, this wait has no frame limit.
    games().Authenticate({});
    while (games().pendingCount() > 0) Frames(1);
    ASSERT_TRUE(games().IsAuthenticated());
  }
  // Runs frames until every queued completion has been delivered (at most `limit`).
  void Settle(int limit = 100) {
    // Reaching the limit is not reported, so a test that depends on delivery has to check the
    // result itself.
    for (int i = 0; i < limit && games().pendingCount() > 0; ++i) Frames(1);
  }

  TempDir data_;
  StorageService* storage_ = nullptr;
  GamesServiceSystem* system_ = nullptr;
};

}  // namespace orv::test
