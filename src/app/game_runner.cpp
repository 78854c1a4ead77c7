#include "app/game_runner.h"

#include <chrono>
#include <cstdio>

#include "app/register_all_types.h"
#include "app/scene_name.h"
#include "app/screenshot.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/device_service.h"
#include "platform/services/games_service_system.h"
#include "platform/services/register_services.h"
#include "platform/services/rewarded_video_system.h"
#include "platform/storage/log_file.h"
#include "platform/storage/storage_service.h"

namespace orv {

GameRunner::GameRunner(RunnerOptions options) : options_(std::move(options)) {
  EngineOptions e;
  e.assetsRoot = options_.assetsRoot;
  e.seed = options_.seed;
  e.echoLog = options_.echoLog;
  engine_ = std::make_unique<Engine>(e);
  engine_->screen() = {options_.screenWidth, options_.screenHeight};
  RegisterAllTypes(*engine_);
  // Nobody hears a headless run: sounds are played and recorded, but no samples are made.
  if (auto* audio = engine_->GetSystem<AudioSystem>()) audio->SetSilentMixing(true);
  // The device (reachability, vibration, links, quit) needs no storage: every run has one.
  DeviceServiceSystem& device = AddDeviceService(*engine_);
  if (options_.offline) (void)ConfigureNetwork(device, "offline");
  AddRewardedVideoService(*engine_);  // videos keep nothing between runs either
  if (!options_.dataDir.empty()) {
    // The save file, preferences and service state live here; the debug log is copied to a file too.
    auto storage = StorageService::Open(options_.dataDir, options_.assetsRoot, &engine_->log());
    if (storage.ok()) {
      StorageService& s = engine_->AddSystem(std::move(storage.value()));
      if (Status logged = AttachLogFile(engine_->log(), s.files()); !logged.ok()) engine_->log().Warning(logged.error());
      // The local services keep their state in the data folder too.
      (void)RegisterServices(*engine_);  // a bad settings file is logged; the services still run
      if (options_.offline) {
        if (auto* games = engine_->GetSystem<GamesServiceSystem>()) (void)ConfigureGamesService(*games, "offline", "true");
      }
    } else {
      engine_->log().Error(storage.error());
    }
  }
}

Result<std::string> GameRunner::StartSceneName() {
  SceneManager& scenes = engine_->sceneManager();
  if (scenes.buildScenes().empty()) {
    if (auto s = scenes.ReadBuildList(); !s.ok()) return Result<std::string>::Fail(s.error());
  }
  return Result<std::string>::Ok(scenes.buildScenes().front());
}

Status GameRunner::Load(const std::string& scene) {
  if (auto e = CheckSceneName(scene); !e.empty()) return Status::Fail(e);
  return engine_->sceneManager().LoadNow(scene);
}

void GameRunner::RunFrame() {
  ++framesRun_;
  if (replay_) replay_->PressFor(framesRun_, engine_->input());
  const bool shoot = screenshotFrame_ == framesRun_;
  std::optional<Status> prepared;
  if (shoot) prepared = PrepareScreenshot(*engine_);
  const auto begin = std::chrono::steady_clock::now();
  engine_->RunFrame(kFrameSeconds);
  wallSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  if (shoot) screenshotResult_ = prepared->ok() ? TakeScreenshot(*engine_, screenshotFile_) : *prepared;
}

void GameRunner::RequestScreenshot(std::filesystem::path file, int frame) {
  screenshotFile_ = std::move(file);
  screenshotFrame_ = frame;
  screenshotResult_.reset();
}

void GameRunner::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

std::string GameRunner::Summary() const {
  const Scene* active = engine_->activeScene();
  const double fps = wallSeconds_ > 0 ? framesRun_ / wallSeconds_ : 0;
  char line[256];
  std::snprintf(line, sizeof line, "%d frames (%.2f game s) of %s in %.3f s wall, %.0f frames/s, %zu objects",
                framesRun_, engine_->time().time, active ? active->name().c_str() : "no scene", wallSeconds_, fps,
                engine_->objectCount());
  return line;
}

}  // namespace orv
