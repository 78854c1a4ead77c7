// Wrapping a label's text within its box: a table over a fixed-width measure (10 units a character), then
// the real font, where every line must fit and no word may be lost.
#include "platform/render/text_wrap.h"

#include <gtest/gtest.h>


#include "platform/render/font.h"

namespace orv {
namespace {

float Mono(std::string_view s) { return 10.0f * static_cast<float>(s.size()); }

TEST(TextWrap, BreaksAtSpacesWithinTheWidth) {
  const struct {
    const char* text;
    float width;
    std::vector<std::string> lines;
  } rows[] = {
      {"short", 100, {"short"}},
      {"two words", 90, {"two words"}},              // exactly fits
      {"two words", 80, {"two", "words"}},
      {"a b c d e f", 50, {"a b c", "d e f"}},
      {"unbreakableword next", 60, {"unbreakableword", "next"}},  // a long word stands alone, uncut
      {"first\nsecond line", 200, {"first", "second line"}},     // explicit breaks stay
      {"spaced   out", 60, {"spaced", "out"}},
      {"", 100, {""}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(WrapText(r.text, r.width, Mono), r.lines);
  }
}

TEST(TextWrap, TheGamesFontKeepsEveryLineWithinTheBoxAndEveryWord) {
  auto font = Font::LoadDejaVu(false, std::string(ORVALEN_SOURCE_DIR) + "/assets");
  ASSERT_TRUE(font.ok()) << font.error();
  const std::string hint = "Lanterns are checkpoints: you go on from the last one passed";
  const auto measure = [&](std::string_view s) { return font.value()->Measure(s, 46).x; };
  const float box = 900;
  ASSERT_GT(measure(hint), box);  // one line would overflow
  const auto lines = WrapText(hint, box, measure);
  EXPECT_EQ(lines.size(), 2u);
  std::string joined;
  for (const auto& line : lines) {
    EXPECT_LE(measure(line), box) << line;
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, hint);
}

}  // namespace
}  // namespace orv
