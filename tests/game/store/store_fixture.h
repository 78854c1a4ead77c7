// The level fixture's engine with a data folder and the local services (device, videos, store), the
// persistent record and the store's adapters ("StoreServices") as the start scene makes them, and the
// store's scenes: a small level with a shield button and the out-of-shields dialog; the real "GameOver" and "Shop" overlays; a small main
// menu. Videos load in 2 frames and play for half a second; the store answers in 1 frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../level/level_fixture.h"
#include "game/data/player_data.h"
#include "game/level/check_point_data.h"
#include "game/store/admob_manager.h"
#include "game/store/iap_manager.h"
#include "game/ui/main_menu_manager.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/device_service.h"
#include "platform/services/register_services.h"
#include "platform/services/rewarded_video_screen.h"
#include "platform/services/rewarded_video_system.h"
#include "platform/services/store_system.h"
#include "platform/storage/storage_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "support/engine_fixture.h"

namespace orv::test {

inline nlohmann::json StoreLevel() {
  return SmallLevel(nlohmann::json::parse(R"([
    {"name": "ShieldHUD", "components": [{"type": "Canvas", "sortOrder": 10}], "children": [
      {"id": "shieldButton", "name": "ShieldButton", "components": [
        {"type": "RectTransform"},
        {"type": "ShieldButton", "shieldCountText": {"ref": "count", "component": "Text"}}], "children": [
        {"id": "count", "name": "ShieldCount", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"template": "Prefabs/UI/OutOfShieldDialog", "name": "OutOfShieldDialog", "components": [
        {"type": "OutOfShield", "shieldButton": {"ref": "shieldButton", "component": "ShieldButton"}}]}]}
  ])"));
}

inline nlohmann::json SmallMenu() {
  return nlohmann::json::parse(R"({"objects": [
    {"name": "MenuCanvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "panel", "name": "MainPanel", "components": [{"type": "RectTransform"}]}]},
    {"name": "MainMenuManager", "components": [{"type": "MainMenuManager", "uiPanel": {"ref": "panel"}}]}
  ]})");
}

class StoreTest : public LevelTest {
 protected:
  StoreTest() { Boot(); }

  // A run of the app over the test's data folder: a new engine, the first one or after a restart.
  // `configure` changes the services before the start scene's adapters start.
  void Boot(const std::function<void()>& configure = {}) {
    if (booted_) {
      EngineOptions o;
      o.assetsRoot = std::string(ORVALEN_SOURCE_DIR) + "/assets";
      o.echoLog = false;
      engine_.reset();
      engine_ = std::make_unique<Engine>(o);
      RegisterAllTypes(*engine_);
    }
    booted_ = true;
    auto storage = StorageService::Open(data_.path(), engine_->assets().root(), &engine_->log());
    EXPECT_TRUE(storage.ok()) << storage.error();
    engine_->AddSystem(std::move(storage).value());
    Status registered = RegisterServices(*engine_);
    EXPECT_TRUE(registered.ok()) << registered.error();
    ads().settings().loadFrames = 2;
    ads().settings().lengthSeconds = 0.5f;
    store().settings().delayFrames = 1;
    if (configure) configure();
    // What the start scene leaves for the whole run.
    Load("Start", nlohmann::json::parse(R"({"objects": [
      {"name": "PlayerData", "components": [{"type": "PlayerData"}]},
      {"name": "StoreServices", "components": [{"type": "AdmobManager"}, {"type": "IAPManager"}]}]})"));
    Frames(1);
    ASSERT_NE(PlayerData::Instance.get(), nullptr);
  }
  LocalRewardedVideoService& ads() { return *engine_->GetSystem<RewardedVideoSystem>()->local(); }
  LocalStoreService& store() { return *engine_->GetSystem<StoreSystem>()->local(); }
  void SetOnline(bool isOnline) { AddDeviceService(*engine_).local().isReachable = isOnline; }

  // The level, its record (holding `shields` and `hearts`) and the store's adapters, once the first
  // video is loaded and the store initialised.
  void StartLevel(int shields = 0, int hearts = 0) {
    Record().barrier = shields;
    Record().heart = hearts;
    Load("level", StoreLevel());
    Frames(4);
    ASSERT_TRUE(IAPManager::IsInitialized());
    ASSERT_TRUE(Ads().rewardedAd && Ads().rewardedAd->IsLoaded());
  }
  void StartMenu() {
    Load("MainMenu", SmallMenu());
    Frames(4);
    ASSERT_NE(MainMenuManager::Instance.get(), nullptr);
    MainMenuManager::Instance->isDailyRewardReady = false;
  }
  // The hero dies after a checkpoint: the game-over overlay opens over the level.
  void DieAfterCheckPoint() {
    CheckPointData* record = engine_->Find("CheckPointData")->GetComponent<CheckPointData>();
    record->isCheckPointed = true;
    HeroC()->isDead = true;
    Manager()->GameOver();
    Frames(2);
    ASSERT_TRUE(engine_->sceneManager().IsLoaded("GameOver"));
  }
  void OpenShop() {
    engine_->sceneManager().LoadSceneAsync("Shop", LoadSceneMode::Additive);
    Frames(2);
    ASSERT_TRUE(engine_->sceneManager().IsLoaded("Shop"));
  }
  // Plays the shown video to its end and closes it, as a viewer does; the reward arrives at that
  // frame's end.
  void WatchToTheEnd() {
    ASSERT_NE(engine_->Find(RewardedVideoScreen::ScreenName), nullptr) << "no video shows";
    Frames(32);
    engine_->Find(RewardedVideoScreen::ScreenName)->GetComponent<RewardedVideoScreen>()->Close();
    Frames(1);
  }
  // The record as the save file holds it: the memory copy emptied, then the file merged back in.
  std::pair<int, int> Saved() {
    const int shields = Record().barrier, hearts = Record().heart;
    Record().barrier = Record().heart = 0;
    EXPECT_TRUE(Record().LoadData().ok());
    std::pair<int, int> saved{Record().barrier, Record().heart};
    Record().barrier = shields;
    Record().heart = hearts;
    return saved;
  }
  // The canvas a pop-up (or notice) named `name` hangs under; empty when there is none.
  std::string CanvasOf(const char* name) {
    GameObject* o = engine_->Find(name);
    if (!o) return "";
    for (Transform* t = o->transform().parent(); t; t = t->parent())
      if (t->gameObject().GetComponent<Canvas>()) return t->gameObject().name();
    return "<no canvas>";
  }
  std::string TextOf(const char* name) {
    GameObject* o = engine_->Find(name);
    return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->text : "<no label " + std::string(name) + ">";
  }
  PlayerData& Record() { return *PlayerData::Instance; }
  AdmobManager& Ads() { return *AdmobManager::Instance; }
  template <class T>
  T* Find() { return engine_->FindObjectOfType<T>(); }
  bool LogHas(const std::string& line) { return engine_->log().Contains(line); }

  TempDir data_;
  bool booted_ = false;
};

}  // namespace orv::test
