// The physics settings file, and the rule that game code never sees Box2D.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "physics_fixture.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/polygon_collider_2d.h"

// Every public header of the module is included above; none may have brought Box2D in.
#if defined(BOX2D_H) || defined(B2_WORLD_H) || defined(B2_BODY_H) || defined(B2_MATH_H)
#error "a public physics header includes Box2D"
#endif

namespace orv::test {
namespace {

// Backs up the macro check above by searching the text itself. The search is case-sensitive and
// covers comments too, so a lowercase "box2d" anywhere in a header fails, while "Box2D" in prose
// passes. Subdirectories are not visited.
TEST(PhysicsHeaders, NoPublicHeaderIncludesBox2D) {
  const auto dir = std::filesystem::path(ORVALEN_SOURCE_DIR) / "src/platform/physics";
  int headers = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".h") continue;
    ++headers;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("box2d"), std::string::npos) << entry.path();
  }
  // Without a minimum count, a directory holding no headers would pass with nothing checked.
  EXPECT_GE(headers, 8);
}

TEST(PhysicsSettingsFile, ListsNarrowWhatALayerTouches) {
  // A pair collides only if neither layer's list leaves the other out. Layer 10 lists just 11, so
  // it touches nothing else, even layers that have no entry of their own.
  auto s = PhysicsSettings::FromJson(Json::parse(R"({"gravity": [0, -30],
      "layers": {"10": {"name": "Dying", "collidesWith": [11]}, "13": {"collidesWith": [0, 11, 12]}}})"),
                                     "settings/physics.json");
  ASSERT_TRUE(s.ok()) << s.error();
  EXPECT_EQ(s.value().gravity, (Vec2{0, -30}));
  for (int other = 0; other < 16; ++other) {
    EXPECT_EQ(s.value().Collides(10, other), other == 11) << other;
    EXPECT_EQ(s.value().Collides(other, 10), other == 11) << other;  // symmetric
  }
  // Layer 9 has no entry and would accept 13, but 13's own list leaves 9 out, and one refusal is
  // enough.
  EXPECT_FALSE(s.value().Collides(13, 9));
  EXPECT_TRUE(s.value().Collides(13, 12));
  EXPECT_FALSE(s.value().Collides(13, 10));  // 10 leaves 13 out, though 13 does not list 10 either
  EXPECT_TRUE(s.value().Collides(9, 9));     // unlisted layers touch everything else that allows it
  EXPECT_EQ(s.value().LayerNamed("Dying"), 10);
  EXPECT_EQ(s.value().LayerNamed("dying"), -1);  // names match exactly
  EXPECT_EQ(s.value().LayerNamed(""), -1);       // an unnamed layer is not found by the empty name
}

// The shipped file names every layer the game asks for by name.
TEST(PhysicsSettingsFile, ShippedFileNamesTheGamesLayers) {
  std::ifstream in(std::string(ORVALEN_SOURCE_DIR) + "/assets/settings/physics.json");
  auto s = PhysicsSettings::FromJson(Json::parse(in), "settings/physics.json");
  ASSERT_TRUE(s.ok()) << s.error();
  // Numbers are pinned along with names, so renumbering a layer in the shipped file means changing
  // this table too.
  const std::pair<const char*, int> rows[] = {{"Hero", 8}, {"Enemy", 9}, {"DyingEnemy", 10}, {"Ground", 11},
                                              {"Pickup", 12}, {"ShadowHero", 13}, {"Projectile", 14}};
  for (const auto& [name, layer] : rows) EXPECT_EQ(s.value().LayerNamed(name), layer) << name;
}

TEST(PhysicsSettingsFile, BrokenFilesNameTheField) {
  // Every input is well-formed JSON with the wrong shape or values, so the errors come from
  // FromJson and not from the parser. List positions count from zero: in [3, 99] the bad entry is
  // collidesWith[1]. Layer keys run from 0 to 15, which makes "16" the first number refused.
  const std::pair<const char*, const char*> rows[] = {
      {R"([])", "expected an object"},
      {R"({"gravity": [0]})", "gravity: expected [x, y]"},
      {R"({"gravity": "down"})", "gravity: expected [x, y]"},
      {R"({"layers": []})", "layers: expected an object"},
      {R"({"layers": {"16": {}}})", "layers.16: expected a layer number"},
      {R"({"layers": {"hero": {}}})", "layers.hero: expected a layer number"},
      {R"({"layers": {"8": {"collidesWith": [3, 99]}}})", "layers.8.collidesWith[1]"},
      {R"({"layers": {"8": {"collides": [3]}}})", "layers.8.collides: unknown field"},
      {R"({"layers": {"8": {"name": 8}}})", "layers.8.name: expected text"},
      {R"({"layers": {"8": {"name": "Hero"}, "9": {"name": "Hero"}}})", "layers.9.name: \"Hero\" already names layer 8"},
      {R"({"gravity": [0, -9.81], "speed": 3})", "speed: unknown field"},
  };
  for (const auto& [json, message] : rows) {
    auto s = PhysicsSettings::FromJson(Json::parse(json), "settings/physics.json");
    ASSERT_FALSE(s.ok()) << json;
    // The file name passed to FromJson must appear in the message next to the field path, so a
    // logged error can be traced to its file.
    EXPECT_NE(s.error().find("settings/physics.json"), std::string::npos) << s.error();
    EXPECT_NE(s.error().find(message), std::string::npos) << s.error();
  }
}

// Derives from EngineTest because PhysicsTest adds the physics world in its constructor, before a
// test could write its settings file.
class SettingsFromAssets : public EngineTest {};

TEST_F(SettingsFromAssets, MissingFileGivesDefaultsAndBrokenFileIsLogged) {
  // No settings file has been written yet, so this call has to come before the first WriteAsset.
  EXPECT_EQ(AddPhysics(*engine_).settings().gravity, (Vec2{0, -9.81f}));
  Engine broken(EngineOptions{assets_.path(), 1, false});
  // Settings are read when AddPhysics runs, so writing the file after constructing the engine is
  // early enough. The gravity here is valid and only the layer list is wrong, which shows that one
  // bad field discards the whole file: gravity stays at -9.81 and does not become -20.
  WriteAsset("settings/physics.json", R"({"gravity": [0, -20], "layers": {"8": {"collidesWith": "all"}}})");
  PhysicsWorld& w = AddPhysics(broken);
  EXPECT_EQ(w.settings().gravity, (Vec2{0, -9.81f}));  // nothing half-applied
  EXPECT_TRUE(broken.log().Contains("settings/physics.json: layers.8.collidesWith"));
  // A separate engine reads the corrected file, proving that -20 is accepted once the bad layer
  // entry is gone.
  Engine good(EngineOptions{assets_.path(), 1, false});
  WriteAsset("settings/physics.json", R"({"gravity": [0, -20]})");
  EXPECT_EQ(AddPhysics(good).settings().gravity, (Vec2{0, -20}));
}

}  // namespace
}  // namespace orv::test
