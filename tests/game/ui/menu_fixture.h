// The menus over the real assets: an engine with every type, a data directory of its own (kept across
// a "restart", which makes a new engine over the same folder), the device and games services, and the
// daily reward's clock fixed by the test.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/register_all_types.h"
#include "game/data/player_data.h"
#include "game/ui/main_menu_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/asset_cache.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/device_service.h"
#include "platform/services/games_service_system.h"
#include "platform/services/register_services.h"
#include "platform/storage/storage_service.h"
#include "support/engine_fixture.h"

namespace orv::test {

inline LocalDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return LocalDateTime::FromParts(year, month, day, hour, minute, second).value();
}

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    now_ = At(2026, 12, 23, 15, 30);
    MainMenuManager::clock = [this] { return now_; };
    Restart();
  }
  ~MenuTest() override { MainMenuManager::clock = LocalDateTime::Now; }

  // A new engine over the same data directory, as when the app is started again.
  void Restart() {
    engine_.reset();
    EngineOptions o;
    o.assetsRoot = std::string(ORVALEN_SOURCE_DIR) + "/assets";
    o.echoLog = false;
    engine_ = std::make_unique<Engine>(o);
    RegisterAllTypes(*engine_);
    AddDeviceService(*engine_);
    auto storage = StorageService::Open(data_.path(), engine_->assets().root(), &engine_->log());
    ASSERT_TRUE(storage.ok()) << storage.error();
    engine_->AddSystem(std::move(storage).value());
    auto services = RegisterServices(*engine_);
    ASSERT_TRUE(services.ok()) << services.error();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame(kFrame);
  }
  Preferences& prefs() { return engine_->GetSystem<StorageService>()->preferences(); }
  LocalDeviceService& device() { return engine_->GetSystem<DeviceServiceSystem>()->local(); }
  LocalGamesService& games() { return *engine_->GetSystem<GamesServiceSystem>()->local(); }
  AudioMixer& mixer() { return *engine_->assets().Load<AudioMixer>("Audio/MainMixer").value(); }
  float Volume(const char* parameter) {
    float db = 1234;
    EXPECT_TRUE(mixer().GetFloat(parameter, db)) << parameter;
    return db;
  }

  // The game from its first scene: the start scene moves on to the main menu.
  void StartGame() {
    ASSERT_TRUE(engine_->sceneManager().LoadNow("Start").ok());
    Frames(2);
    ASSERT_TRUE(engine_->sceneManager().IsLoaded("MainMenu"));
  }
  // The main menu on its own, after a record has started (as the start scene leaves it). The first-run
  // guide is marked shown unless the test says otherwise, so the main panel is what shows.
  void OpenMenu(bool guideSeen = true) {
    if (guideSeen) prefs().SetInt("FirstTime", 1);
    if (!PlayerData::Instance) {
      auto& o = engine_->CreateObject("PlayerData");
      o.AddComponent<PlayerData>();
      Frames(1);
    }
    engine_->sceneManager().LoadScene("MainMenu");
    Frames(2);  // loaded at the end of the first, started in the second
    ASSERT_NE(Menu(), nullptr);
  }
  MainMenuManager* Menu() { return MainMenuManager::Instance.get(); }
  bool Active(const std::string& name) { return engine_->Find(name) != nullptr; }
  void Back() {
    engine_->input().Press(Control::Back);
    Frames(1);
  }

  TempDir data_;
  LocalDateTime now_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace orv::test
