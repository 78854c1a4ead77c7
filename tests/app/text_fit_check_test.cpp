// `orvalen validate`'s text-fit pass: each label laid out at 1920x1080 and 2400x1080 with the game's
// font, an overflowing one reported with its path, the size and by how much.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/tools.h"
#include "support/engine_fixture.h"

namespace orv::test {
namespace {

using nlohmann::json;

json Box(const std::string& name, json size, json text, json children = json::array()) {
  json o = {{"name", name},
            {"components", {{{"type", "RectTransform"}, {"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}},
                             {"pivot", {0.5, 0.5}}, {"anchoredPosition", {0, 0}}, {"sizeDelta", size}}}},
            {"children", children}};
  if (!text.is_null()) o["components"].push_back(text);
  return o;
}

json Label(const std::string& s, int size, json extra = json::object()) {
  json t = {{"type", "Text"}, {"text", s}, {"fontSize", size}, {"bold", true}};
  t.update(extra);
  return t;
}

class TextFit : public ::testing::Test {
 protected:
  // One scene "Fit" whose canvas holds `labels`; the shipped fonts, so the measures are the game's.
  std::string Validate(const json& labels, const json& prefab = nullptr) {
    std::filesystem::copy(std::filesystem::path(ORVALEN_SOURCE_DIR) / "assets/fonts", dir_.path() / "fonts");
    dir_.Write("scenes/build.json", R"({"scenes": ["Fit"]})");
    json canvas = {{"name", "FitCanvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", labels}};
    dir_.Write("scenes/Fit.json", json{{"name", "Fit"}, {"objects", {canvas}}}.dump());
    if (!prefab.is_null()) dir_.Write("Resources/Prefabs/UI/Fit.json", prefab.dump());
    std::string all;
    for (const auto& line : ValidateAssets(dir_.path())) all += line + "\n";
    return all;
  }

  TempDir dir_;
};

TEST_F(TextFit, AnOverflowingLabelIsReportedAtEachSizeWithItsPathAndByHowMuch) {
  // a button 300 units wide with a 60-unit bold label of 21 characters: about 750 px at 1920x1080
  const std::string out = Validate(json::array({Box("Button", {300, 100}, nullptr,
                                        json::array({Box("Label", {300, 100}, Label("CONTINUE FROM HERE NOW", 60))}))}));
  EXPECT_NE(out.find("scenes/Fit.json: FitCanvas/Button/Label \"CONTINUE FROM HERE NOW\" does not fit its box at "
                     "1920x1080: "),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("does not fit its box at 2400x1080: "), std::string::npos) << out;
  EXPECT_NE(out.find(" px in 300x100, "), std::string::npos) << out;
  EXPECT_NE(out.find(" px too wide"), std::string::npos) << out;
  EXPECT_EQ(out.find("too tall"), std::string::npos) << out;
}

TEST_F(TextFit, TextsThatFitOrWrapWithinTheirBoxPass) {
  const std::string out = Validate(json::array({
      Box("Short", {300, 100}, Label("PLAY", 60)),
      Box("Heart", {300, 100}, Label("CONTINUE \u2665 1", 30)),
      Box("Wrapped", {500, 200}, Label("You're offline, Please check your network connection.", 40, {{"wrap", true}})),
      Box("Padded", {300, 100}, Label("SHOP", 60, {{"padding", 40}})),
  }));
  EXPECT_EQ(out, "");
}

TEST_F(TextFit, EachWayOfNotFittingIsNamed) {
  struct Row {
    const char* name;
    json size;
    json text;
    const char* expect;
  };
  const Row rows[] = {
      {"TooTall", {600, 40}, Label("Tall", 80), "px too tall"},
      // wrapped, its lines stand below the box
      {"TooManyLines", {400, 100}, Label("one two three four five six seven eight", 40, {{"wrap", true}}),
       "px too tall"},
      // a wrapped word wider than the box still overflows
      {"LongWord", {200, 200}, Label("Unbreakablewordhere", 40, {{"wrap", true}}), "px too wide"},
      // the padding is room the text cannot use
      {"Padded", {300, 100}, Label("SHOP", 60, {{"padding", 100}}), "px too wide"},
      {"Glyph", {600, 100}, Label("Snow \u2603 \u4E00", 40), "the font has no glyph for U+4E00"},
  };
  json labels = json::array();
  for (const Row& r : rows) labels.push_back(Box(r.name, r.size, r.text));
  const std::string out = Validate(labels);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto at = out.find(std::string("FitCanvas/") + r.name + " ");
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_NE(out.substr(at, out.find('\n', at) - at).find(r.expect), std::string::npos) << out;
  }
}

TEST_F(TextFit, ATemplateIsLaidOutOnAFullScreenCanvas) {
  // anchored to the whole screen: 1920 wide at 1920x1080, wider on the wide phone
  const json fits = {{"name", "Banner"},
                     {"components", {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}},
                                      {"sizeDelta", {0, 0}}}}},
                     {"children", json::array({Box("Tight", {200, 100}, Label("A long notice line", 40))})}};
  const std::string out = Validate(json::array(), fits);
  EXPECT_NE(out.find("Resources/Prefabs/UI/Fit.json: Banner/Tight \"A long notice line\" does not fit its box at 1920x1080"),
            std::string::npos)
      << out;
}

}  // namespace
}  // namespace orv::test
