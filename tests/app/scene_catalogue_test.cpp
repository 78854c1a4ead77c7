// `orvalen validate` on levels: every object a level's components look up by name, with the component
// taken from it, and the resources a level run loads.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/tools.h"
#include "support/engine_fixture.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped assets in which a test breaks one thing.
class SceneCatalogue : public ::testing::Test {
 protected:
  SceneCatalogue() {
    fs::copy(fs::path(ORVALEN_SOURCE_DIR) / "assets", dir_.path(), fs::copy_options::recursive);
    std::ifstream in(dir_.path() / "scenes/forest.json");
    forest_ = nlohmann::json::parse(in);
  }
  // Applies `change` to the first object named `name` anywhere in the forest.
  template <class F>
  static bool Edit(nlohmann::json& objects, const std::string& name, F change) {
    for (auto& o : objects) {
      if (o.value("name", "") == name) {
        change(o);
        return true;
      }
      if (o.contains("children") && Edit(o["children"], name, change)) return true;
    }
    return false;
  }
  void WriteLevel(const std::string& scene, const nlohmann::json& doc) { dir_.Write("scenes/" + scene + ".json", doc.dump()); }
  std::vector<std::string> Validate() { return ValidateAssets(dir_.path()); }
  static std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
  }

  TempDir dir_;
  nlohmann::json forest_;
};

TEST_F(SceneCatalogue, ShippedAssetsPass) {
  const auto errors = ValidateAssets(fs::path(ORVALEN_SOURCE_DIR) / "assets");
  EXPECT_TRUE(errors.empty()) << Join(errors);
}

TEST_F(SceneCatalogue, EachRequiredObjectOfALevelIsReportedByNameWhenMissing) {
  for (const char* name : {"GamePlayManager", "GamePlayCamera", "CheckPointData", "HeroSpawnPoint", "Goal",
                           "ProgressText", "LightEssenceText", "LightEssenceDetail", "PauseButton"}) {
    SCOPED_TRACE(name);
    nlohmann::json level = forest_;
    // Renamed, not removed: its children (and references to it) stay valid.
    ASSERT_TRUE(Edit(level["objects"], name, [](nlohmann::json& o) { o["name"] = o["name"].get<std::string>() + "Old"; }));
    if (std::string(name) == "GamePlayManager") {
      // The manager still marks the scene as a level from another object.
      level["objects"].push_back({{"name", "Spare"}, {"components", {{{"type", "GamePlayManager"}}}}});
    }
    WriteLevel("broken", level);
    const auto errors = Validate();
    ASSERT_EQ(errors.size(), 1u) << Join(errors);
    EXPECT_EQ(errors[0], std::string("level \"broken\": missing the object \"") + name + "\"");
  }
}

TEST_F(SceneCatalogue, RequiredComponentsAndInactiveObjectsAreReported) {
  struct Row { const char* object; const char* component; const char* line; };
  const Row rows[] = {
      {"GamePlayCamera", "CameraController", "level \"broken\": the object \"GamePlayCamera\" has no CameraController"},
      {"CheckPointData", "CheckPointData", "level \"broken\": the object \"CheckPointData\" has no CheckPointData"},
      {"Goal", nullptr, "level \"broken\": the object \"Goal\" is inactive, so it is never found"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.object);
    nlohmann::json level = forest_;
    ASSERT_TRUE(Edit(level["objects"], r.object, [&](nlohmann::json& o) {
      if (!r.component) {
        o["active"] = false;
        return;
      }
      auto& cs = o["components"];
      cs.erase(std::remove_if(cs.begin(), cs.end(), [&](const nlohmann::json& c) { return c["type"] == r.component; }),
               cs.end());
    }));
    WriteLevel("broken", level);
    const auto errors = Validate();
    ASSERT_EQ(errors.size(), 1u) << Join(errors);
    EXPECT_EQ(errors[0], r.line);
  }
}

TEST_F(SceneCatalogue, AMissingResourceIsReportedForEveryLevelAndOtherScenesAreLeftAlone) {
  fs::remove(dir_.path() / "Resources/Materials/FlashLight.json");
  WriteLevel("second", forest_);
  dir_.Write("scenes/Plain.json", R"({"objects": [{"name": "Nothing here"}]})");  // not a level: no manager
  const auto errors = Validate();
  const char* levels[] = {"forest", "raincity", "graveyard", "library", "factory", "prison", "second"};
  ASSERT_EQ(errors.size(), std::size(levels)) << Join(errors);
  for (const char* scene : levels) {
    const std::string start = std::string("level \"") + scene + "\": the material \"Materials/FlashLight\" cannot be loaded";
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.rfind(start, 0) == 0; }))
        << scene << "\n" << Join(errors);
  }
}

// Each overlay and the start scene are checked against their own lists, by the scene's name.
TEST_F(SceneCatalogue, OverlaysAndTheStartSceneNameWhatTheyLack) {
  struct Row {
    const char* scene;
    const char* object;     // renamed away, or (with `component`) loses that component
    const char* component;  // null: the object is renamed
    const char* line;
  };
  const Row rows[] = {
      {"GameOver", "GameoverProgressText", nullptr, "overlay \"GameOver\": missing the object \"GameoverProgressText\""},
      {"GameOver", "OutofHeartPanel", nullptr, "overlay \"GameOver\": missing the object \"OutofHeartPanel\""},
      {"GameOver", "GameOverCanvas", "Canvas", "overlay \"GameOver\": the object \"GameOverCanvas\" has no Canvas"},
      {"GameOver", nullptr, "GameOverManager", "overlay \"GameOver\": no object holds a GameOverManager"},
      {"Pause", nullptr, "PauseManager", "overlay \"Pause\": no object holds a PauseManager"},
      {"GameClear", nullptr, "GameClearManager", "overlay \"GameClear\": no object holds a GameClearManager"},
      {"Start", "PlayerData", nullptr, "start scene \"Start\": missing the object \"PlayerData\""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    TempDir fresh;
    fs::copy(fs::path(ORVALEN_SOURCE_DIR) / "assets", fresh.path(), fs::copy_options::recursive);
    std::ifstream in(fresh.path() / "scenes" / (std::string(r.scene) + ".json"));
    nlohmann::json doc = nlohmann::json::parse(in);
    in.close();
    auto strip = [&](nlohmann::json& o) {
      auto& cs = o["components"];
      cs.erase(std::remove_if(cs.begin(), cs.end(), [&](const nlohmann::json& c) { return c["type"] == r.component; }),
               cs.end());
    };
    if (r.object && !r.component) {
      ASSERT_TRUE(Edit(doc["objects"], r.object, [](nlohmann::json& o) { o["name"] = o["name"].get<std::string>() + "Old"; }));
    } else if (r.object) {
      ASSERT_TRUE(Edit(doc["objects"], r.object, strip));
    } else {
      std::function<void(nlohmann::json&)> all = [&](nlohmann::json& objects) {
        for (auto& o : objects) {
          if (o.contains("components")) strip(o);
          if (o.contains("children")) all(o["children"]);
        }
      };
      all(doc["objects"]);
    }
    fresh.Write("scenes/" + std::string(r.scene) + ".json", doc.dump());
    const auto errors = ValidateAssets(fresh.path());
    EXPECT_TRUE(std::find(errors.begin(), errors.end(), r.line) != errors.end()) << Join(errors);
  }
}

}  // namespace
}  // namespace orv::test
