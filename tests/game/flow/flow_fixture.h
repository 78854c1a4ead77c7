// A headless engine with every type registered over the real assets, and small scenes given in memory:
// a menu holding the LoadScene controls and a loading screen, a next scene and an overlay.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/register_all_types.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"

namespace orv::test {

class FlowTest : public ::testing::Test {
 protected:
  FlowTest() {
    EngineOptions o;
    o.assetsRoot = std::string(ORVALEN_SOURCE_DIR) + "/assets";
    o.echoLog = false;
    engine_ = std::make_unique<Engine>(o);
    RegisterAllTypes(*engine_);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame(1.0 / 60.0);
  }
  void Source(const std::string& name, nlohmann::json objects) {
    engine_->sceneManager().SetSceneSource(name, {{"objects", std::move(objects)}});
  }
  // `objects` under one plain marker object named after the scene.
  static nlohmann::json Marker(const std::string& name) { return {{"name", name}}; }

  std::unique_ptr<Engine> engine_;
};

}  // namespace orv::test
