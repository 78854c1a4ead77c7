// A headless engine with every type registered over the real assets, and small scenes given in memory:
// a menu holding the LoadScene controls and a loading screen, a next scene and an overlay.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../level/level_fixture.h"

namespace orv::test {

// The level fixture's engine (every type, the real assets), with scenes given by their objects.
class FlowTest : public LevelTest {
 protected:
  void Source(const std::string& name, nlohmann::json objects) {
    engine_->sceneManager().SetSceneSource(name, {{"objects", std::move(objects)}});
  }
  // `objects` under one plain marker object named after the scene.
  static nlohmann::json Marker(const std::string& name) { return {{"name", name}}; }
};

}  // namespace orv::test
