// `orvalen validate` on Grim's fight: the scene data the fight relies on, each break reported with
// the object it is on.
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
using nlohmann::json;

// Every test gets its own copy of the asset tree, so a broken scene is written there and not into
// the source assets. The shipped level is parsed once per test and kept as the pristine starting
// point for each edit.
class GrimCheck : public ::testing::Test {
 protected:
  GrimCheck() {
    fs::copy(fs::path(ORVALEN_SOURCE_DIR) / "assets", dir_.path(), fs::copy_options::recursive);
    std::ifstream in(dir_.path() / "scenes/graveyard.json");
    graveyard_ = json::parse(in);
  }
  // Calls `change` on the first component of `type` (anywhere in the level) that `match` accepts.
  static bool EditComponent(json& objects, const std::string& type, const std::function<bool(const json&)>& match,
                            const std::function<void(json&, json&)>& change) {
    // Depth first: an object's own components are tried before its children. The change receives
    // the owning object as well as the component, because one break renames the object instead of
    // touching the component.
    for (auto& o : objects) {
      if (o.contains("components"))
        for (auto& c : o["components"])
          if (c.value("type", "") == type && match(c)) {
            change(o, c);
            return true;
          }
      // Returning at the first hit keeps the edit to a single component, so the report can be tied
      // to one break.
      if (o.contains("children") && EditComponent(o["children"], type, match, change)) return true;
    }
    // Reached when nothing matched; the caller must check this, or it would validate an unedited
    // level.
    return false;
  }
  std::string ValidateWith(const json& level) {
    dir_.Write("scenes/graveyard.json", level.dump());
    std::string all;
    // Each reported line gets a closing newline, so a level without problems gives an empty string
    // and a caller can match a line right to its end.
    for (const auto& line : ValidateAssets(dir_.path())) all += line + "\n";
    return all;
  }

  TempDir dir_;
  json graveyard_;
};

TEST_F(GrimCheck, EachMissingPieceOfTheFightIsReported) {
  auto any = [](const json&) { return true; };
  // A component with no pattern reads as the empty string, which equals neither of the words used
  // below.
  auto word = [](const char* w) { return [w](const json& c) { return c.value("pattern", "") == w; }; };
  struct Row {
    const char* what;
    const char* type;
    std::function<bool(const json&)> match;
    std::function<void(json&, json&)> change;
    const char* line;
  };
  // Each row pairs one edit with the exact line it must cause. Erasing "grim" from the "slashup"
  // area, for example, must name both the object and that pattern, since several areas can share
  // an object name.
  const Row rows[] = {
      {"a pattern area without its Grim", "GrimPattern", word("slashup"), [](json&, json& c) { c.erase("grim"); },
       "level \"graveyard\": object \"GrimPattern\": GrimPattern \"slashup\" has no grim"},
      {"the background's jump without the background", "GrimPattern", word("grimBG"),
       [](json&, json& c) { c.erase("grimBackgroundAnim"); },
       "level \"graveyard\": object \"GrimPattern\": GrimPattern \"grimBG\" has no grimBackgroundAnim"},
      {"the corpse without its Grim", "GrimCorpe", any, [](json&, json& c) { c.erase("grim"); },
       "level \"graveyard\": object \"GrimCorpe\": GrimCorpe has no grim"},
      {"no slash point", "Grim", any, [](json&, json& c) { c.erase("slashPoint"); },
       "level \"graveyard\": object \"Grim\": Grim has no slashPoint"},
      {"a slash wave without a body", "Grim", any, [](json&, json& c) { c["slashWave"] = "Prefabs/Bosses/Bodiless"; },
       "level \"graveyard\": object \"Grim\": Grim's slashWave \"Prefabs/Bosses/Bodiless\" carries no Rigidbody2D"},
      {"no GamePlayCamera", "CameraController", any, [](json& o, json&) { o["name"] = "OtherCamera"; },
       "level \"graveyard\": Grim's fight needs the object \"GamePlayCamera\""},
  };
  // This prefab has a collider and an Enemy but no Rigidbody2D. It is written before the baseline
  // run, which shows that its mere presence reports nothing until slashWave points at it.
  dir_.Write("Resources/Prefabs/Bosses/Bodiless.json",
             R"({"name": "Bodiless", "components": [{"type": "BoxCollider2D", "isTrigger": true}, {"type": "Enemy"}]})");
  EXPECT_EQ(ValidateWith(graveyard_), "") << "the shipped fight passes";
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A fresh copy per row keeps earlier breaks from piling up.
    json level = graveyard_;
    ASSERT_TRUE(EditComponent(level["objects"], r.type, r.match, r.change));
    // Searches instead of comparing the whole output, since one break may cause further lines. The
    // added newline rejects a line that merely starts with the expected text.
    EXPECT_NE(ValidateWith(level).find(std::string(r.line) + "\n"), std::string::npos) << ValidateWith(level);
  }
}

}  // namespace
}  // namespace orv::test
