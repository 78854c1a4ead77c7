// `orvalen validate` on the mandrake's chase: the scene data the fight needs, each fault reported
// with the object it is on.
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

// Each test gets its own copy of the shipped assets and the library scene parsed from it. A test
// edits the JSON, writes it over the copied scene and validates the whole folder, so the source
// tree stays untouched.
class ShyMandrakeFightCheck : public ::testing::Test {
 protected:
  ShyMandrakeFightCheck() {
    // Without the recursive option only the files directly in assets would be copied, and the
    // scenes folder read next would not exist.
    fs::copy(fs::path(ORVALEN_SOURCE_DIR) / "assets", dir_.path(), fs::copy_options::recursive);
    std::ifstream in(dir_.path() / "scenes/library.json");
    library_ = json::parse(in);
  }
  // The first object of that name, children included (the mandrake waits in a group); throws when none.
  static json* Named(json& objects, const std::string& name) {
    if (json* o = Find(objects, name)) return o;
    throw std::runtime_error("no object named " + name);
  }
  // Depth first: an object is tested before its children, and a match under an earlier sibling
  // wins over a later sibling. The pointer leads into the given JSON, so edits through it change
  // the scene.
  static json* Find(json& objects, const std::string& name) {
    for (auto& o : objects) {
      if (o.value("name", "") == name) return &o;
      if (o.contains("children"))
        if (json* c = Find(o["children"], name)) return c;
    }
    return nullptr;
  }
  // Returns a reference into the object, so erasing or setting a key on it alters the scene about
  // to be written.
  static json& Part(json& object, const std::string& type) {
    for (auto& c : object["components"])
      if (c["type"] == type) return c;
    throw std::runtime_error("no " + type);
  }
  static void Drop(json& object, const std::string& type) {
    auto& cs = object["components"];
    for (auto it = cs.begin(); it != cs.end(); ++it)
      if ((*it)["type"] == type) {
        // Erasing invalidates the iterator, so the loop must end here; only the first component of
        // that type goes.
        cs.erase(it);
        return;
      }
  }
  std::vector<std::string> ValidateWith(const std::function<void(json& objects)>& change) {
    // The change is made on a copy, so each call starts from the shipped scene and faults from
    // earlier calls do not add up.
    json level = library_;
    change(level["objects"]);
    dir_.Write("scenes/library.json", level.dump());
    return ValidateAssets(dir_.path());
  }
  static std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
  }

  TempDir dir_;
  json library_;
};

TEST_F(ShyMandrakeFightCheck, EachMissingPieceOfTheFightIsReported) {
  const std::string at = "level \"library\": the mandrake \"ShyMandrake\": ";
  struct Row {
    const char* what;
    std::function<void(json&)> change;
    std::string line;
  };
  const Row rows[] = {
      {"stop point", [](json& o) { Part(*Named(o, "ShyMandrake"), "ShyMandrake").erase("bossStopPoint"); },
       at + "no bossStopPoint"},
      {"seed point", [](json& o) { Part(*Named(o, "ShyMandrake"), "ShyMandrake").erase("seedSpawnPoint"); },
       at + "no seedSpawnPoint"},
      {"seed B", [](json& o) { Part(*Named(o, "ShyMandrake"), "ShyMandrake").erase("mandrakeSeedB"); },
       at + "no mandrakeSeedB"},
      {"body", [](json& o) { Drop(*Named(o, "ShyMandrake"), "Rigidbody2D"); },
       at + "no Rigidbody2D, so nothing carries it when it runs"},
      {"tag", [](json& o) { (*Named(o, "ShyMandrake"))["tag"] = "Enemy"; },
       at + "is not tagged \"Boss\", so the hero's attacks and its areas pass it"},
      {"area word",
       [](json& o) { Part(*Named(o, "ShyMandrakeAttackTrigger"), "ShyMandrakeAttackTrigger")["triggerType"] = "d"; },
       "level \"library\": the mandrake's attack area \"ShyMandrakeAttackTrigger\" has the word \"d\", which is none of "
       "\"a\", \"b\", \"c\", \"hide\""},
      {"a second boss body",
       [](json& o) {
         o.push_back({{"name", "Impostor"}, {"tag", "Boss"}, {"layer", 9},
                      {"components", {{{"type", "Rigidbody2D"}}, {{"type", "BoxCollider2D"}, {"isTrigger", true}},
                                      {{"type", "Enemy"}}}}});
       },
       "level \"library\": the body \"Impostor\" is tagged \"Boss\" and can pass the mandrake's attack areas, but holds "
       "no ShyMandrake"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Exactly one error is demanded, so a row also fails when its fault sets off a second message
    // or the unchanged assets already report something. Stopping there also keeps errors[0] from
    // being read on an empty list.
    const auto errors = ValidateWith(r.change);
    ASSERT_EQ(errors.size(), 1u) << Join(errors);
    EXPECT_EQ(errors[0], r.line);
  }
}

// A template outside Prefabs/, which validate builds on its own anyway: only the fight's check sees it.
TEST_F(ShyMandrakeFightCheck, ASeedTemplateThatDoesNotBuildIsReported) {
  // The template must be on disk before ValidateWith runs, since that call does the validating.
  dir_.Write("Resources/Seeds/BrokenSeed.json", R"({"name": "BrokenSeed", "components": [{"type": "NoSuchPart"}]})");
  const auto errors = ValidateWith(
      [](json& o) { Part(*Named(o, "ShyMandrake"), "ShyMandrake")["mandrakeSeedC"] = "Seeds/BrokenSeed"; });
  bool named = false;
  // Both words must stand in the same line: one error naming the scene and another naming the part
  // would not count.
  for (const auto& e : errors) named = named || (e.find("library") != std::string::npos && e.find("NoSuchPart") != std::string::npos);
  EXPECT_TRUE(named) << Join(errors);
}

}  // namespace
}  // namespace orv::test
