// The level fixture with what the hero's attacks and hits reach: a data folder with the player record
// and the games-service adapter (achievements), the device service (vibration), the camera's shake
// animation, and enemies made in the test that record the hits they take.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "../../support/engine_fixture.h"
#include "../level/level_fixture.h"
#include "game/data/google_play_game_script.h"
#include "game/data/player_data.h"
#include "game/enemies/enemy.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/services/device_service.h"
#include "platform/services/games_service_system.h"
#include "platform/services/local_games_service.h"
#include "platform/services/register_services.h"
#include "platform/storage/storage_service.h"

namespace orv::test {

// An enemy that only counts what the hero's attacks call on it; harmless, so the hero runs on through it.
struct RecordingEnemy : Enemy {
  RecordingEnemy() { isHarm = false; }
  int hits = 0;
  int deaths = 0;
  void TakeHit() override { ++hits; }
  void Dead() override { ++deaths; }
};

class HeroTest : public LevelTest {
 protected:
  HeroTest() {
    auto storage = StorageService::Open(data_.path(), engine_->assets().root(), &engine_->log());
    EXPECT_TRUE(storage.ok()) << storage.error();
    if (storage.ok()) engine_->AddSystem(std::move(storage.value()));
    AddDeviceService(*engine_);
    Status services = RegisterServices(*engine_);
    EXPECT_TRUE(services.ok()) << services.error();
  }

  // The small level with the record (holding `shields`), the games-service adapter, the camera's shake
  // animation and `extra`; the hero stands at the spawn point, the run not yet started.
  void LoadLevel(int shields = 0, nlohmann::json extra = nlohmann::json::array()) {
    auto level = SmallLevel(std::move(extra));
    for (auto& o : level["objects"]) {
      if (o["name"] == "AudioManager") {
        auto& table = o["components"][0]["sounds"];
        for (const char* n : {"slash", "hit", "power_lightball", "power_blast", "dead", "barrier_break", "powerup_pickup"})
          table.push_back({{"name", n}, {"clip", std::string("audio/") + n}});
      }
      if (o["name"] == "GamePlayCamera") o["components"].push_back({{"type", "Animator"}, {"controller", "Animations/CameraShake"}});
    }
    level["objects"].push_back({{"name", "PlayerData"}, {"components", {{{"type", "PlayerData"}, {"barrier", shields}}}}});
    level["objects"].push_back({{"name", "GooglePlayGameScript"}, {"components", {{{"type", "GooglePlayGameScript"}}}}});
    engine_->sceneManager().SetSceneSource("GameOver", {{"objects", {{{"name", "GameOverMarker"}}}}});
    Load("level", level);
    Frames(30);  // the hero lands; the games service signs in
  }

  // A still enemy body tagged `tag` (layer 9) centred at (x, y), `size` wide and high.
  RecordingEnemy& AddEnemy(const std::string& tag, float x, float y, float size = 1) {
    GameObject& o = engine_->CreateObject(tag + "Body");
    o.SetTag(tag);
    o.SetLayer(9);
    o.transform().SetPosition({x, y, 0});
    auto& body = o.AddComponent<Rigidbody2D>();
    body.bodyType = RigidbodyType2D::Kinematic;
    auto& box = o.AddComponent<BoxCollider2D>();
    box.size = {size, size};
    box.isTrigger = true;
    return o.AddComponent<RecordingEnemy>();
  }

  LocalDeviceService& device() { return engine_->GetSystem<DeviceServiceSystem>()->local(); }
  int AchievementSteps(const std::string& id) {
    for (int i = 0; i < 120 && games().pendingCount() > 0; ++i) Frames(1);
    for (const auto& a : games().Achievements())
      if (a.def->id == id) return a.currentSteps;
    return -1;
  }
  LocalGamesService& games() { return *engine_->GetSystem<GamesServiceSystem>()->local(); }
  PlayerData* Record() { return engine_->FindObjectOfType<PlayerData>(); }
  float GameSeconds() const { return static_cast<float>(engine_->time().time); }
  // Frames until `seconds` of game time have passed (the level runs at a time scale of 0.95).
  void Seconds(float seconds) {
    const double until = engine_->time().time + seconds;
    while (engine_->time().time < until - 1e-6) Frames(1);
  }

  TempDir data_;
};

}  // namespace orv::test
