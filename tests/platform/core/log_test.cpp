/*
 * Checks three core helpers: the log, the reading of hex colours and the bounded window of recent
 * items. The log passes each line to its sinks and also keeps it for later searches. Both the log
 * and the window drop old entries as new ones arrive, so code that looks back can't count on
 * finding the first one.
 */
#include "platform/core/log.h"
#include "platform/core/math.h"

#include <gtest/gtest.h>

namespace orv {

TEST(Log, KeepsLinesAndFeedsSinksInOrder) {
  Log log;
  log.SetEcho(false);
  std::vector<std::string> seen;
  // The sink receives a view, so the text is copied into seen, which has to stay alive while the
  // log can still call this lambda.
  log.AddSink([&](LogLevel, std::string_view l) { seen.emplace_back(l); });
  log.Info("Saved");
  log.Error("Error: disk full");
  EXPECT_TRUE(log.Contains("disk full"));
  EXPECT_FALSE(log.Contains("Encrypt"));
  EXPECT_EQ(seen, (std::vector<std::string>{"Saved", "Error: disk full"}));
}

// Needs a leading # and then six or eight hex digits. Without the last pair alpha is 1; with it,
// 80 is 128 and gives 128 / 255.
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

namespace orv {
namespace {

// What tests and scenarios look back at is a bounded window over an endless stream: a soak of hours
// must not grow it, and a mark taken before old items left still finds the new ones.
TEST(RecentWindowTest, KeepsTheLatestInBoundedMemoryAndMarksStayValid) {
  // With a limit of 4 the window may hold up to 8 items. Marks count pushes, not positions, so
  // here the value i is also its push number and Since(998) starts at 998.
  RecentWindow<int> window(4);
  const size_t start = window.Mark();
  for (int i = 0; i < 7; ++i) window.push_back(i);
  const size_t mark = window.Mark();
  EXPECT_EQ(mark, 7u);
  for (int i = 7; i < 1000; ++i) window.push_back(i);
  EXPECT_GE(window.items().size(), 4u);
  EXPECT_LE(window.items().size(), 8u);
  EXPECT_EQ(window.items().back(), 999);
  EXPECT_EQ(window.Mark(), 1000u);
  EXPECT_EQ(window.Since(window.Mark()).size(), 0u);
  ASSERT_EQ(window.Since(window.Mark() - 2).size(), 2u);
  EXPECT_EQ(window.Since(window.Mark() - 2)[0], 998);
  EXPECT_EQ(window.Since(mark).size(), window.items().size()) << "an old mark sees every item still held";
  EXPECT_EQ(window.Since(start).front(), window.items().front());
  window.clear();
  EXPECT_TRUE(window.items().empty());
  window.push_back(5);
  EXPECT_EQ(window.Since(1000).size(), 1u) << "marks go on counting across a clear";
}

TEST(LogTest, KeepsABoundedWindowOfLines) {
  Log log;
  log.SetEcho(false);
  for (size_t i = 0; i < 5 * Log::KeptLines; ++i) log.Info("line " + std::to_string(i));
  EXPECT_LE(log.Lines().size(), 2 * Log::KeptLines);
  EXPECT_TRUE(log.Contains("line " + std::to_string(5 * Log::KeptLines - 1)));
  EXPECT_NE(log.Lines().front(), "line 0") << "the oldest lines have gone";
}

}  // namespace
}  // namespace orv
