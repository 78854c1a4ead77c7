#include "platform/core/log.h"
#include "platform/core/math.h"

#include <gtest/gtest.h>

namespace orv {

TEST(Log, KeepsLinesAndFeedsSinksInOrder) {
  Log log;
  log.SetEcho(false);
  std::vector<std::string> seen;
  log.AddSink([&](LogLevel, std::string_view l) { seen.emplace_back(l); });
  log.Info("Saved");
  log.Error("Error: disk full");
  EXPECT_TRUE(log.Contains("disk full"));
  EXPECT_FALSE(log.Contains("Encrypt"));
  EXPECT_EQ(seen, (std::vector<std::string>{"Saved", "Error: disk full"}));
}

TEST(Color, FromHexAcceptsOnlyWellFormedText) {
  struct Row { const char* text; bool ok; Color c; };
  const Row rows[] = {
      {"#ff0000", true, {1, 0, 0, 1}},
      {"#00ff0080", true, {0, 1, 0, 128 / 255.0f}},
      {"ff0000", false, {}},
      {"#ff00", false, {}},
      {"#gg0000", false, {}},
  };
  for (const auto& r : rows) {
    Color c;
    EXPECT_EQ(Color::FromHex(r.text, c), r.ok) << r.text;
    if (r.ok) {
      EXPECT_EQ(c, r.c) << r.text;
    }
  }
}

}  // namespace orv
