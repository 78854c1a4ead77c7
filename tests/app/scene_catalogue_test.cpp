// `orvalen validate` on levels: every object a level's components look up by name, with the component
// taken from it, and the resources a level run loads.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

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
  // Each test gets its own copy, so it can delete or overwrite files without touching the source
  // tree or other tests. The forest is parsed once as the base for broken variants.
  SceneCatalogue() {
    fs::copy(fs::path(ORVALEN_SOURCE_DIR) / "assets", dir_.path(), fs::copy_options::recursive);
    std::ifstream in(dir_.path() / "scenes/forest.json");
    forest_ = nlohmann::json::parse(in);
  }
  // Applies `change` to the first object named `name` anywhere in the forest.
  template <class F>
  static bool Edit(nlohmann::json& objects, const std::string& name, F change) {
    // Goes depth first: an object is tried before its children, and its children before its next
    // sibling. The search ends at the first match, so a second object of the same name stays as it
    // was.
    for (auto& o : objects) {
      if (o.value("name", "") == name) {
        change(o);
        return true;
      }
      if (o.contains("children") && Edit(o["children"], name, change)) return true;
    }
    // False means that no object has the name. Callers assert on it, so a renamed scene object
    // shows up as a failed edit and not as a puzzling lack of errors.
    return false;
  }
  // A new scene name adds a level beside the shipped ones; an existing name replaces that scene in
  // the copy.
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
  // The other tests rely on this: they count errors after breaking one thing, which works only if
  // the untouched assets give none. It reads the source folder itself, not the copy.
  const auto errors = ValidateAssets(fs::path(ORVALEN_SOURCE_DIR) / "assets");
  EXPECT_TRUE(errors.empty()) << Join(errors);
}

TEST_F(SceneCatalogue, EachRequiredObjectOfALevelIsReportedByNameWhenMissing) {
  for (const char* name : {"GamePlayManager", "GamePlayCamera", "CheckPointData", "HeroSpawnPoint", "Goal",
                           "ProgressText", "LightEssenceText", "LightEssenceDetail", "PauseButton"}) {
    SCOPED_TRACE(name);
    // Works on a copy, so `forest_` is whole again for the next name.
    nlohmann::json level = forest_;
    // Renamed, not removed: its children (and references to it) stay valid.
    ASSERT_TRUE(Edit(level["objects"], name, [](nlohmann::json& o) { o["name"] = o["name"].get<std::string>() + "Old"; }));
    if (std::string(name) == "GamePlayManager") {
      // The manager still marks the scene as a level from another object.
      level["objects"].push_back({{"name", "Spare"}, {"components", {{{"type", "GamePlayManager"}}}}});
    }
    // The same file is overwritten on each pass, so only one broken level exists at a time, and
    // the shipped forest stays valid beside it.
    WriteLevel("broken", level);
    const auto errors = Validate();
    // Exactly one error is wanted: a single missing object must not set off follow-up messages
    // about its components or about other levels.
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
      // A row without a component switches the object off instead. The object is still in the
      // file, but a lookup by name skips inactive ones, so the message differs from that of a
      // missing object.
      if (!r.component) {
        o["active"] = false;
        return;
      }
      auto& cs = o["components"];
      // `remove_if` moves the kept components forward and `erase` cuts off the rest. The object
      // keeps its name and stays active, so only the component can be reported.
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
  // One shared material is removed, which each level needs, whatever its scene contains.
  fs::remove(dir_.path() / "Resources/Materials/FlashLight.json");
  WriteLevel("second", forest_);
  dir_.Write("scenes/Plain.json", R"({"objects": [{"name": "Nothing here"}]})");  // not a level: no manager
  const auto errors = Validate();
  const char* levels[] = {"forest", "raincity", "graveyard", "library", "factory", "prison", "second"};
  // Six shipped levels and the added `second` make seven errors. `Plain` holds no manager, so an
  // eighth error would mean that it had been checked as a level.
  ASSERT_EQ(errors.size(), std::size(levels)) << Join(errors);
  for (const char* scene : levels) {
    const std::string start = std::string("level \"") + scene + "\": the material \"Materials/FlashLight\" cannot be loaded";
    // `rfind` from position 0 tests the start only, since the message may go on with the reason
    // for the failed load. Seven errors and seven different starts leave exactly one for each
    // level.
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
    // Rows overwrite shipped scenes under their own names, so each needs an unbroken set of
    // assets; otherwise the damage of earlier rows would add up.
    TempDir fresh;
    fs::copy(fs::path(ORVALEN_SOURCE_DIR) / "assets", fresh.path(), fs::copy_options::recursive);
    std::ifstream in(fresh.path() / "scenes" / (std::string(r.scene) + ".json"));
    nlohmann::json doc = nlohmann::json::parse(in);
    // `Write` below replaces this same file, so the reader lets go of it first.
    in.close();
    // Takes every component of the row's type off one object. The object must have a `components`
    // array: `[]` would add a null for a missing key, and `erase` throws on null.
    auto strip = [&](nlohmann::json& o) {
      auto& cs = o["components"];
      cs.erase(std::remove_if(cs.begin(), cs.end(), [&](const nlohmann::json& c) { return c["type"] == r.component; }),
               cs.end());
    };
    // The two nullable fields choose among three edits: an object alone is renamed, an object with
    // a component loses that component, and a component alone is taken off all objects in the
    // scene.
    if (r.object && !r.component) {
      ASSERT_TRUE(Edit(doc["objects"], r.object, [](nlohmann::json& o) { o["name"] = o["name"].get<std::string>() + "Old"; }));
    } else if (r.object) {
      ASSERT_TRUE(Edit(doc["objects"], r.object, strip));
    } else {
      // A `std::function` is used because the lambda has to call itself for the children, and a
      // plain `auto` lambda cannot name itself.
      std::function<void(nlohmann::json&)> all = [&](nlohmann::json& objects) {
        for (auto& o : objects) {
          // Many objects may have no components, and `strip` needs the array to be there.
          if (o.contains("components")) strip(o);
          if (o.contains("children")) all(o["children"]);
        }
      };
      all(doc["objects"]);
    }
    fresh.Write("scenes/" + std::string(r.scene) + ".json", doc.dump());
    const auto errors = ValidateAssets(fresh.path());
    // Only the presence of the exact line is asked for, so a row may bring further errors with it,
    // unlike the tests that demand a single one.
    EXPECT_TRUE(std::find(errors.begin(), errors.end(), r.line) != errors.end()) << Join(errors);
  }
}

// The witch's fight: each break of its scene data is named (the level's own checks are not repeated).
TEST_F(SceneCatalogue, TheWitchsFightDataIsChecked) {
  std::ifstream in(dir_.path() / "scenes/raincity.json");
  const nlohmann::json raincity = nlohmann::json::parse(in);
  const std::string where = "level \"raincity\": ";
  // `breakIt` gets both the parsed scene and the folder of copied assets, because some faults lie
  // in the scene and others in the prefab files it refers to.
  struct Row {
    const char* what;
    std::function<void(nlohmann::json& level, TempDir& assets)> breakIt;
    std::string line;
  };
  const Row rows[] = {
      {"a pattern without its bullet set",
       [](nlohmann::json& level, TempDir&) {
         // Replaces the witch's whole component list with one `Witch` that has five sets, A to E,
         // at indexes 0 to 4. `bulletF` needs index 5, which is the number in the message.
         Edit(level["objects"], "Witch", [](nlohmann::json& o) {
           nlohmann::json sets = nlohmann::json::array();
           // Wrapping the letters in `std::string` matters: a loop over the bare literal would
           // also visit its closing zero character and add a sixth, broken name.
           for (char p : std::string("ABCDE")) sets.push_back(std::string("Prefabs/Enemies/WitchBulletSet") + p);
           o["components"] = {{{"type", "Witch"}, {"bulletSet", sets}}};
         });
       },
       where + "the witch \"Witch\": no bullet set for \"bulletF\" (bulletSet 5)"},
      {"a bullet set with two anchors",
       [](nlohmann::json&, TempDir& assets) {
         // The set keeps its `WaterBulletSet` and loses only the third child, so the count of
         // anchors is the one thing to report.
         assets.Write("Resources/Prefabs/Enemies/WitchBulletSetD.json",
                      R"({"name": "WitchBulletSetD", "components": [{"type": "WaterBulletSet"}],
                          "children": [{"name": "AnchorA"}, {"name": "AnchorB"}]})");
       },
       where + "the bullet set \"Prefabs/Enemies/WitchBulletSetD\" has 2 children; its anchors A, B and C need 3"},
      {"a bullet set that is no set",
       [](nlohmann::json&, TempDir& assets) {
         // The reverse case: three children as needed, whatever their names, but no
         // `WaterBulletSet` on the root.
         assets.Write("Resources/Prefabs/Enemies/WitchBulletSetE.json",
                      R"({"name": "WitchBulletSetE", "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})");
       },
       where + "the bullet set \"Prefabs/Enemies/WitchBulletSetE\" has no WaterBulletSet"},
      {"a word she does not know",
       [](nlohmann::json& level, TempDir&) {
         // Only the word changes and the link to the witch stays, so the word is the only fault.
         Edit(level["objects"], "WitchPatternActivator", [](nlohmann::json& o) {
           for (auto& c : o["components"])
             if (c["type"] == "WitchPatternActivator") c["patternName"] = "bulletZ";
         });
       },
       where + "the activator \"WitchPatternActivator\" (\"bulletZ\"): not a word the witch knows"},
      {"an activator without a witch",
       [](nlohmann::json& level, TempDir&) {
         // Only the link to the witch is erased. The pattern word stays in place, which is why the
         // message can still quote "active".
         Edit(level["objects"], "WitchPatternActivator", [](nlohmann::json& o) {
           for (auto& c : o["components"])
             if (c["type"] == "WitchPatternActivator") c.erase("witch");
         });
       },
       where + "the activator \"WitchPatternActivator\" (\"active\"): names no witch"},
      {"a witch the hero's attacks pass",
       [](nlohmann::json& level, TempDir&) { Edit(level["objects"], "Witch", [](nlohmann::json& o) { o["tag"] = "Untagged"; }); },
       where + "the witch \"Witch\": is not tagged \"Boss\", so the hero's attacks pass her"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TempDir fresh;
    fs::copy(fs::path(ORVALEN_SOURCE_DIR) / "assets", fresh.path(), fs::copy_options::recursive);
    // Each row starts from the intact scene; `raincity` is const, so no row can alter it for the
    // next.
    nlohmann::json level = raincity;
    // Asset files are changed on disk right here, but scene edits live in `level` until the next
    // line writes them, so both have to come before validation.
    r.breakIt(level, fresh);
    fresh.Write("scenes/raincity.json", level.dump());
    const auto errors = ValidateAssets(fresh.path());
    // One break must give one line, so a fault in the fight is not also reported by the general
    // level checks.
    ASSERT_EQ(errors.size(), 1u) << Join(errors);
    EXPECT_EQ(errors[0], r.line);
  }
}

}  // namespace
}  // namespace orv::test
