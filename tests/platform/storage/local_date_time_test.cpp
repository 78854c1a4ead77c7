/*
 * Checks LocalDateTime, a date and time to the second without a zone, and its one text form.
 * Values are built with FromParts, written with ToString and read back with Parse, which accepts
 * just what the writer produces. Further tests cover cutting to midnight, ordering, dates that do
 * not exist and reading the system clock in the zone set by TZ.
 */
#include "platform/storage/local_date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace orv {
namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. Parts that are
// refused record a failure and give a default value, so the calling test carries on.
LocalDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  auto v = LocalDateTime::FromParts(y, mo, d, h, mi, s);
  EXPECT_TRUE(v.ok()) << v.error();
  return v.ok() ? v.value() : LocalDateTime();
}

TEST(LocalDateTime, WritesTheUsFormAndReadsItBack) {
  struct Row { LocalDateTime value; const char* text; };
  // Hour 0 is written as 12 AM, 12 as 12 PM and 13 as 1 PM. Month, day and hour have no leading
  // zero; minutes and seconds take two digits and the year four, so year 1 becomes "0001".
  const Row rows[] = {
      {At(2026, 12, 22, 21, 33, 27), "12/22/2026 9:33:27 PM"},
      {At(2026, 12, 22), "12/22/2026 12:00:00 AM"},               // midnight
      {At(2026, 6, 5, 12, 0, 0), "6/5/2026 12:00:00 PM"},         // noon
      {At(2026, 6, 5, 0, 0, 1), "6/5/2026 12:00:01 AM"},
      {At(2026, 6, 5, 11, 59, 59), "6/5/2026 11:59:59 AM"},
      {At(2026, 6, 5, 12, 59, 59), "6/5/2026 12:59:59 PM"},
      {At(2026, 6, 5, 13, 0, 0), "6/5/2026 1:00:00 PM"},
      {At(2026, 12, 31, 23, 59, 59), "12/31/2026 11:59:59 PM"},  // last second of the year
      {At(2027, 1, 1), "1/1/2027 12:00:00 AM"},
      {At(2024, 2, 29, 8, 5, 9), "2/29/2024 8:05:09 AM"},         // leap day
      {At(2000, 10, 9, 10, 10, 10), "10/9/2000 10:10:10 AM"},
      {At(1, 1, 1), "1/1/0001 12:00:00 AM"},
      {At(9999, 12, 31, 23, 59, 59), "12/31/9999 11:59:59 PM"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(r.value.ToString(), r.text);
    auto back = LocalDateTime::Parse(r.text);
    ASSERT_TRUE(back.ok()) << r.text << ": " << back.error();
    EXPECT_EQ(back.value(), r.value) << r.text;
  }
}

TEST(LocalDateTime, RefusesAnythingTheWriterDoesNotWrite) {
  // Most rows differ from a valid text in one detail: a padded hour, lower-case "pm", a doubled
  // space, hour 0 or 13 beside AM or PM, or a day the month lacks, such as 2/29 in 2025.
  const char* rows[] = {
      "", "junk", "12/22/2026", "12/22/2026 9:33:27", "12/22/2026 9:33 PM", "12/22/2026 9:33:27 pm",
      "12/22/2026 9:33:27 PM ", " 12/22/2026 9:33:27 PM", "12/22/2026  9:33:27 PM", "12-22-2026 9:33:27 PM",
      "12/22/2026 09:33:27 PM", "012/22/2026 9:33:27 PM", "01/2/2026 9:33:27 PM", "12/22/26 9:33:27 PM",
      "12/22/2026 9:3:27 PM", "13/1/2026 1:00:00 AM", "0/1/2026 1:00:00 AM", "2/30/2026 1:00:00 AM",
      "2/29/2025 1:00:00 AM", "4/31/2026 1:00:00 AM", "12/22/2026 0:00:00 AM", "12/22/2026 13:00:00 PM",
      "12/22/2026 9:60:00 PM", "12/22/2026 9:00:60 PM", "+1/2/2026 1:00:00 AM", "1/2/-026 1:00:00 AM",
      "1/2/0000 1:00:00 AM", "1/2/10000 1:00:00 AM", "12/22/2026 9:33:27 PMX", "12/22/2026 21:33:27",
      "2026-12-22T21:33:27",
  };
  for (const char* text : rows) {
    auto v = LocalDateTime::Parse(text);
    EXPECT_FALSE(v.ok()) << "accepted \"" << text << "\"";
    EXPECT_FALSE(v.error().empty());
  }
  // The visible text is 19 characters and valid by itself; length 20 takes in the NUL, which must
  // count as trailing junk.
  EXPECT_FALSE(LocalDateTime::Parse(std::string_view("1/1/2026 1:00:00 AM\0", 20)).ok());
}

TEST(LocalDateTime, DateCutsToMidnightAndComparesChronologically) {
  const LocalDateTime evening = At(2026, 12, 22, 21, 33, 27);
  const LocalDateTime midnight = evening.Date();
  EXPECT_EQ(midnight, At(2026, 12, 22));
  EXPECT_EQ(midnight.Date(), midnight);
  // The daily-reward rule: a stored midnight equal to today's counts as collected today.
  EXPECT_FALSE(LocalDateTime::Parse(midnight.ToString()).value() < midnight);
  EXPECT_LT(At(2026, 12, 21, 23, 59, 59), midnight);
  EXPECT_LT(At(2026, 12, 31, 23, 59, 59), At(2027, 1, 1));
  EXPECT_LT(At(2026, 9, 30), At(2026, 10, 1));  // not text order: "10/1" < "9/30" as text
  EXPECT_GT(At(2026, 12, 22, 12, 0, 0), At(2026, 12, 22, 11, 59, 59));
  EXPECT_LE(midnight, evening);
  EXPECT_NE(midnight, evening);
}

TEST(LocalDateTime, FromPartsRefusesDatesThatDoNotExist) {
  struct Row { int y, mo, d, h, mi, s; };
  // 1900 is divisible by 100 but not by 400, so it has no February 29, while 2000, checked below,
  // has one. Second 60 is refused, so leap seconds cannot be expressed.
  const Row rows[] = {{2026, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2026, 0, 1, 0, 0, 0}, {2026, 1, 32, 0, 0, 0},
                      {0, 1, 1, 0, 0, 0},     {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, -1, 0}, {2026, 1, 1, 0, 0, 60}};
  for (const auto& r : rows) EXPECT_FALSE(LocalDateTime::FromParts(r.y, r.mo, r.d, r.h, r.mi, r.s).ok()) << r.y << "-" << r.mo << "-" << r.d;
  EXPECT_TRUE(LocalDateTime::FromParts(2000, 2, 29).ok());
}

TEST(LocalDateTime, ReadsTheSystemClockInTheLocalZone) {
  const char* oldTz = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer from getenv. Afterwards oldTz serves just to
  // tell whether TZ was set, so an unset variable is removed again and not left empty.
  const std::string saved = oldTz ? oldTz : "";
  auto restore = [&] {
    if (oldTz) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
  };
  const auto instant = std::chrono::system_clock::from_time_t(1797975207);  // 2026-12-22 21:33:27 UTC
  setenv("TZ", "UTC0", 1);
  // Makes the C library take up the changed TZ; localtime_r is not required to look at it by
  // itself.
  tzset();
  const LocalDateTime utc = LocalDateTime::FromSystemTime(instant);
  setenv("TZ", "EST5", 1);  // fixed five hours behind, no daylight rule
  tzset();
  // 21:33:27.999 UTC less five hours is 16:33:27.999. Rounding would give second 28.
  const LocalDateTime est = LocalDateTime::FromSystemTime(instant + std::chrono::milliseconds(999));
  restore();
  EXPECT_EQ(utc.ToString(), "12/22/2026 9:33:27 PM");
  EXPECT_EQ(est.ToString(), "12/22/2026 4:33:27 PM") << "sub-seconds are dropped, not rounded";
  // An injected clock is how game code gets "now".
  LocalClock fixed = [] { return LocalDateTime::FromParts(2026, 12, 31, 23, 59, 59).value(); };
  EXPECT_EQ(fixed().Date().ToString(), "12/31/2026 12:00:00 AM");
}

}  // namespace
}  // namespace orv
