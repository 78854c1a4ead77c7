// Time of one save of a six-world player record: snapshot, text, AES, the check of the old file and the
// atomic write (temporary file, fsync, rename, folder sync) into a temporary data directory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "game/data/player_data.h"
#include "game/data/register_data.h"
#include "platform/scene/engine.h"
#include "platform/storage/storage_service.h"

namespace {

void BM_SaveSixWorlds(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path data = fs::temp_directory_path() / ("orvalen-save-bench-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  orv::Engine engine(orv::EngineOptions{.assetsRoot = fs::path(ORVALEN_SOURCE_DIR) / "assets", .seed = 1, .echoLog = false});
  orv::RegisterData(engine.registry());
  auto storage = orv::StorageService::Open(data, engine.assets().root(), &engine.log());
  if (!storage) {
    state.SkipWithError(storage.error().c_str());
    return;
  }
  engine.AddSystem(std::move(storage).value());
  auto& record = engine.CreateObject("PlayerData").AddComponent<orv::PlayerData>();
  engine.RunFrame(1.0 / 60.0);
  record.barrier = 12;
  record.heart = 7;
  record.worldsData = {{"forest", 100, 10},  {"raincity", 100, 9}, {"graveyard", 87, 8},
                       {"library", 64, 6},   {"factory", 31, 3},   {"prison", 12, 1}};
  for (auto _ : state) {
    if (!record.SaveData().ok()) {
      state.SkipWithError("save failed");
      break;
    }
    engine.log().Clear();
  }
  fs::remove_all(data);
}
BENCHMARK(BM_SaveSixWorlds)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
