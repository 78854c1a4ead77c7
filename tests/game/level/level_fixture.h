// A headless engine with every type registered over the real assets (the hero template, sounds,
// animations), and a small level built in the test: flat ground, a spawn point, a checkpoint, a goal,
// the camera and the heads-up labels a level needs.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/register_all_types.h"
#include "game/hero/hero_controller.h"
#include "game/level/game_play_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/register_services.h"
#include "platform/storage/storage_service.h"
#include "support/engine_fixture.h"

namespace orv::test {

inline nlohmann::json Ground(float from, float to, float top = -3.5f) {
  return {{"name", "Ground"}, {"layer", 11},
          {"transform", {{"position", {(from + to) / 2, top - 3, 0}}}},
          {"components", {{{"type", "Rigidbody2D"}, {"bodyType", "static"}},
                          {{"type", "BoxCollider2D"}, {"size", {to - from, 6}}, {"friction", 0}}}}};
}

// The objects every level needs, plus `extra`. Spawn at (-5, -2.7); checkpoint at x 20; goal at x 95.
inline nlohmann::json SmallLevel(nlohmann::json extra = nlohmann::json::array()) {
  auto level = nlohmann::json::parse(R"({"objects": [
    {"name": "AudioManager", "components": [{"type": "AudioManager", "sounds": [
      {"name": "jump", "clip": "audio/jump"}, {"name": "checkpoint", "clip": "audio/checkpoint"},
      {"name": "jump", "clip": "audio/hit"}]}]},
    {"name": "CheckPointData", "components": [{"type": "CheckPointData"}]},
    {"name": "GamePlayCamera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera"}, {"type": "CameraController"}]},
    {"name": "HeroSpawnPoint", "transform": {"position": [-5, -2.7, 0]}},
    {"name": "CheckPoint", "transform": {"position": [20, -1.5, 0]}, "components": [
      {"type": "BoxCollider2D", "size": [1, 5], "isTrigger": true},
      {"type": "CheckPoint", "heroPoint": {"ref": "point"}}],
     "children": [{"id": "point", "name": "HeroPoint", "transform": {"position": [0, -1.2, 0]}}]},
    {"name": "Goal", "transform": {"position": [95, -1, 0]}, "components": [
      {"type": "BoxCollider2D", "size": [1, 6], "isTrigger": true}, {"type": "Goal"}]},
    {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
      {"name": "ProgressText", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
      {"name": "LightEssenceText", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "GamePlayManager", "components": [{"type": "GamePlayManager", "worldID": "test"}]}
  ]})");
  level["objects"].push_back(Ground(-20, 120));
  for (auto& e : extra) level["objects"].push_back(e);
  return level;
}

class LevelTest : public ::testing::Test {
 protected:
  LevelTest() { engine_ = NewEngine(); }
  static std::unique_ptr<Engine> NewEngine() {
    EngineOptions o;
    o.assetsRoot = std::string(ORVALEN_SOURCE_DIR) + "/assets";
    o.echoLog = false;
    auto engine = std::make_unique<Engine>(o);
    RegisterAllTypes(*engine);
    return engine;
  }
  // A new engine over a new data directory with the services added: no record, no achievement
  // progress, no store state yet.
  void FreshWithServices() {
    engine_ = NewEngine();
    serviceData_ = std::make_unique<TempDir>();
    auto storage = StorageService::Open(serviceData_->path(), engine_->assets().root(), &engine_->log());
    ASSERT_TRUE(storage.ok()) << storage.error();
    engine_->AddSystem(std::move(storage).value());
    auto services = RegisterServices(*engine_);
    ASSERT_TRUE(services.ok()) << services.error();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame(1.0 / 60.0);
  }
  void Load(const std::string& name, nlohmann::json doc) {
    engine_->sceneManager().SetSceneSource(name, std::move(doc));
    engine_->sceneManager().LoadScene(name);
    Frames(1);
  }
  GameObject* Hero() { return engine_->FindWithTag("Hero"); }
  HeroController* HeroC() { return Hero() ? Hero()->GetComponent<HeroController>() : nullptr; }
  GamePlayManager* Manager() { return engine_->FindObjectOfType<GamePlayManager>(); }
  // Starts the run as the start control does.
  void StartRun() {
    HeroC()->isBattle = true;
    Manager()->isPaused = false;
  }
  void Press() { engine_->input().Press(Control::Jump); }
  size_t Plays(const std::string& name) {
    size_t n = 0;
    for (const auto& p : engine_->GetSystem<AudioSystem>()->plays()) n += p.soundName == name || p.clipName == name;
    return n;
  }

  std::unique_ptr<Engine> engine_;
  std::unique_ptr<TempDir> serviceData_;
};

}  // namespace orv::test
