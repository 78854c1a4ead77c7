// The pictures of the worlds: the lightness measure of the pit check, the contact sheet's shrinking and
// layout, the areas measured around a pit, and a real contact sheet of the forest from its replay.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/world_shots.h"
#include "platform/render/bitmap.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

Bitmap Solid(int w, int h, Rgba8 c) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Set(x, y, c);
  return b;
}

TEST(WorldShots, MeanLightnessAveragesLightNotBytes) {
  struct Row {
    const char* what;
    Bitmap frame;
    Rect box;
    double lightness;
  };
  Bitmap halves = Solid(4, 2, {0, 0, 0, 255});
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) halves.Set(x, y, {255, 255, 255, 255});
  const Row rows[] = {
      {"black", Solid(4, 4, {0, 0, 0, 255}), {0, 0, 4, 4}, 0.0},
      {"white", Solid(4, 4, {255, 255, 255, 255}), {0, 0, 4, 4}, 100.0},
      {"sRGB 119 grey is middle lightness", Solid(4, 4, {119, 119, 119, 255}), {0, 0, 4, 4}, 50.0},
      // half the light of white, not the lightness of byte 128 (53.6)
      {"half black, half white", halves, {0, 0, 4, 2}, 76.07},
      {"only the box counts", halves, {2, 0, 2, 2}, 100.0},
      {"a box past the frame's edge keeps its pixels inside", halves, {-3, -3, 5, 9}, 0.0},
      {"pure green is lighter than pure blue", Solid(2, 2, {0, 255, 0, 255}), {0, 0, 2, 2}, 87.7},
      {"pure blue", Solid(2, 2, {0, 0, 255, 255}), {0, 0, 2, 2}, 32.3},
  };
  for (const Row& r : rows) EXPECT_NEAR(MeanLightness(r.frame, r.box), r.lightness, 0.1) << r.what;
  EXPECT_TRUE(std::isnan(MeanLightness(halves, {10, 10, 3, 3}))) << "a box wholly outside has no lightness";
  EXPECT_TRUE(std::isnan(MeanLightness(halves, {1, 1, 0, 0}))) << "an empty box has no lightness";
}

TEST(WorldShots, ContactSheetShrinksEachFrameAndLaysThemInARow) {
  Bitmap checker(8, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) checker.Set(x, y, (x + y) % 2 ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 0, 255});
  const Bitmap red = Solid(8, 4, {200, 10, 10, 255});
  const Bitmap sheet = ContactSheet({red, checker, red}, 2);
  ASSERT_EQ(sheet.width, 3 * 4 + 2 * 8);  // three frames of 4 px and two margins of 8
  ASSERT_EQ(sheet.height, 2);
  EXPECT_EQ(sheet.At(0, 0), (Rgba8{200, 10, 10, 255}));
  EXPECT_EQ(sheet.At(3, 1), (Rgba8{200, 10, 10, 255}));
  const Rgba8 margin = sheet.At(4, 0);
  EXPECT_EQ(sheet.At(11, 1), margin);
  EXPECT_LT(margin.r, 30) << "a dark margin";
  // each 2 x 2 block of the checker, two black and two white, is their mean
  for (int x = 12; x < 16; ++x) EXPECT_EQ(sheet.At(x, 0), (Rgba8{128, 128, 128, 255})) << x;
  EXPECT_EQ(sheet.At(24, 0), (Rgba8{200, 10, 10, 255}));
  EXPECT_EQ(ContactSheet({}, 2).width, 0);
}

TEST(WorldShots, PitAreasSitUnderTheLipsAndClearOfTheEdges) {
  // a pit off a raised step (top -1.5) down to the ordinary ground (-3.5); the step began at 38
  const PitAreas step = PitMeasureAreas({40, 48, -1.5f, -3.5f, 38});
  EXPECT_NEAR(step.ground.x, 38.3f, 1e-4);  // not past the previous pit's far edge
  EXPECT_NEAR(step.ground.x + step.ground.width, 39.7f, 1e-4);
  EXPECT_NEAR(step.ground.y + step.ground.height, -1.65f, 1e-4);  // under the step's rim
  EXPECT_NEAR(step.ground.y, -2.7f, 1e-4);
  EXPECT_NEAR(step.mouth.x, 40.3f, 1e-4);
  EXPECT_NEAR(step.mouth.x + step.mouth.width, 44.0f, 1e-4);  // the first 4 units of the pit
  EXPECT_NEAR(step.mouth.y + step.mouth.height, -3.65f, 1e-4);  // under the lower lip
  // a narrow pit after a long piece of ground: the ground area is 2.5 long, the mouth stops short of
  // the far edge
  const PitAreas narrow = PitMeasureAreas({100, 103, -3.5f, -3.5f, 40});
  EXPECT_NEAR(narrow.ground.x, 97.5f, 1e-4);
  EXPECT_NEAR(narrow.mouth.x + narrow.mouth.width, 102.7f, 1e-4);
}

TEST(WorldShots, ContactSheetOfTheForestFromItsReplay) {
  const fs::path assets = fs::path(ORVALEN_SOURCE_DIR) / "assets";
  const fs::path file = fs::temp_directory_path() / ("orvalen-sheet-test-" + std::to_string(::getpid()) + ".png");
  std::ostringstream out, err;
  ASSERT_EQ(RunContactSheet(assets, "forest", file, out, err), 0) << err.str();
  auto sheet = Bitmap::LoadFile(file.string());
  fs::remove(file);
  ASSERT_TRUE(sheet.ok()) << sheet.error();
  const int w = 1920 / kSheetShrink, h = 1080 / kSheetShrink;
  ASSERT_EQ(sheet.value().width, 5 * w + 4 * 8);
  ASSERT_EQ(sheet.value().height, h);
  // the five frames are five places of the course, not one picture five times
  std::vector<double> lightness;
  for (int i = 0; i < 5; ++i) lightness.push_back(MeanLightness(sheet.value(), {float(i * (w + 8)), 0, float(w), float(h)}));
  for (int i = 1; i < 5; ++i) EXPECT_NE(lightness[i], lightness[0]) << i;
  // the frames follow the run's progress, in order
  EXPECT_NE(out.str().find("(5%)"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("(95%)"), std::string::npos) << out.str();

  EXPECT_EQ(RunContactSheet(assets, "nowhere", file, out, err), 1);
  EXPECT_NE(err.str().find("nowhere.json"), std::string::npos) << err.str();
}

// The check fails where a pit does not read: the graveyard with its pits' depths drawn as dark as its
// ground (as the gap looked before they were drawn) is listed pit by pit and fails; as shipped it passes.
TEST(WorldShots, PitContrastFailsWhereThePitIsAsDarkAsTheGround) {
  const fs::path shipped = fs::path(ORVALEN_SOURCE_DIR) / "assets";
  std::ostringstream out, err;
  ASSERT_EQ(RunPitContrast(shipped, {"graveyard"}, std::nullopt, out, err), 0) << out.str() << err.str();
  EXPECT_NE(out.str().find("graveyard: 13 pits"), std::string::npos) << out.str();

  const fs::path assets = fs::temp_directory_path() / ("orvalen-pits-test-" + std::to_string(::getpid()));
  fs::remove_all(assets);
  fs::copy(shipped, assets, fs::copy_options::recursive);
  {
    std::ofstream dark(assets / "sprites/graveyard/pit_depth.json");
    dark << R"({"pivot": [0, 0], "shapes": [{"type": "rect", "center": [0, -0.5], "size": [1, 1], "fill": "#07080c"}]})";
  }
  out.str("");
  EXPECT_EQ(RunPitContrast(assets, {"graveyard"}, std::nullopt, out, err), 1);
  fs::remove_all(assets);
  EXPECT_NE(out.str().find("TOO LOW"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("13 below 12"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace orv::test
