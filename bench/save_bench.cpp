// Time of one save of a six-world player record: snapshot, text, AES, the check of the old file and the
// atomic write (temporary file, fsync, rename, folder sync) into a temporary data directory.
// Written at once (headless runs), and with background writes (the window): the main thread's time
// (SaveData returns) and the time until the data is on disk (the writer is done).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "game/data/player_data.h"
#include "game/data/register_data.h"
#include "platform/scene/engine.h"
#include "platform/storage/file_storage.h"
#include "platform/storage/storage_service.h"

namespace {

// 0: written at once; 1: background, main thread only; 2: background, until on disk.
void BM_SaveSixWorlds(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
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
  orv::FileStorage& files = storage.value()->files();
  engine.AddSystem(std::move(storage).value());
  files.SetBackgroundWrites(mode > 0);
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
    if (mode == 1) state.PauseTiming();
    if (!files.Flush().ok()) {
      state.SkipWithError("background write failed");
      break;
    }
    if (mode == 1) state.ResumeTiming();
    engine.log().Clear();
  }
  fs::remove_all(data);
}
BENCHMARK(BM_SaveSixWorlds)->ArgName("at_once0_main_thread1_on_disk2")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
