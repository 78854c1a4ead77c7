// Numbers in text read and write alike on the desktop and in the browser, whose standard library has
// no float from_chars/to_chars.
#include "platform/core/number_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace orv {
namespace {

// The -7 put in before each call shows that a refused text leaves the output untouched. A leading
// plus is refused, though one in the exponent is fine, and 1e999 fails because it is too large for
// a float.
TEST(NumberText, ReadsOnlyTextsThatAreWhollyANumber) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  const Case cases[] = {
      {"0", true, 0},         {"2.5", true, 2.5f},    {"-0.25", true, -0.25f}, {".5", true, 0.5f},
      {"1e3", true, 1000},    {"1E-2", true, 0.01f},  {"3e+2", true, 300},     {"60", true, 60},
      {"", false, 0},         {" 1", false, 0},       {"1 ", false, 0},        {"+1", false, 0},
      {"1.5s", false, 0},     {"0x10", false, 0},     {"inf", false, 0},       {"nan", false, 0},
      {"1e999", false, 0},    {"--1", false, 0},      {"1-", false, 0},        {"e", false, 0},
  };
  for (const Case& c : cases) {
    float v = -7;
    EXPECT_EQ(ParseWhole(c.text, v), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(v, c.ok ? c.value : -7.0f) << '"' << c.text << "\" must be read, or leave the value alone";
  }

  int i = -7;
  EXPECT_TRUE(ParseWhole("-42", i));
  EXPECT_EQ(i, -42);
  // The failures cover the same untouched-output rule for integers: i keeps the -42 read above.
  // The run of nines does not fit a 32-bit int.
  for (const char* bad : {"", "4.2", "42x", " 42", "99999999999", "+4"}) {
    EXPECT_FALSE(ParseWhole(bad, i)) << bad;
    EXPECT_EQ(i, -42);
  }
}

TEST(NumberText, WritesTheShortestTextThatReadsBack) {
  EXPECT_EQ(ShortestText(0.1f), "0.1");
  EXPECT_EQ(ShortestText(-2.5f), "-2.5");
  EXPECT_EQ(ShortestText(100.0f), "100");
  EXPECT_EQ(ShortestText(0.001f), "0.001");
  EXPECT_EQ(ShortestText(1e30f), "1e+30");
  // The float sum lands one step above the float nearest 0.9, so the shorter "0.9" would read back
  // as a different value and eight digits are needed.
  EXPECT_EQ(ShortestText(0.3f + 0.6f), "0.90000004");
  EXPECT_EQ(ShortestText(std::numeric_limits<float>::quiet_NaN()), "nan");
  EXPECT_EQ(ShortestText(-std::numeric_limits<float>::infinity()), "-inf");
  // Every float reads back as itself, over a spread of magnitudes and awkward mantissas.
  for (float f : {1.0f / 3, 16777217.0f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 123456.789f, -0.0f}) {
    // strtof does the reading here, so the text is checked independently of ParseWhole.
    const std::string text = ShortestText(f);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), f) << text;
  }
}

}  // namespace
}  // namespace orv
