// LocalDateTime: a wall-clock date and time in the device's zone, to the second, with the text form
// the preferences store keeps ("12/22/2026 9:33:27 PM"). A plain value; the clock is passed in.
#pragma once

#include <chrono>
#include <compare>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace orv {

class LocalDateTime {
 public:
  // Midnight, January 1 of year 1.
  LocalDateTime() = default;

  // Fails on anything that is not a real date and time (month 13, February 30, minute 60).
  static Result<LocalDateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // The local wall-clock reading of a system-clock instant (sub-seconds dropped).
  static LocalDateTime FromSystemTime(std::chrono::system_clock::time_point instant);
  // Now, from the system clock. Only the front end should call this; game code takes a LocalClock.
  static LocalDateTime Now();

  // The same day at 00:00:00.
  LocalDateTime Date() const { return LocalDateTime(year_, month_, day_, 0, 0, 0); }

  // "M/d/yyyy h:mm:ss tt" (en-US): 12-hour clock, "AM"/"PM", no leading zeros on month, day and hour.
  std::string ToString() const;
  // Reads exactly what ToString writes and nothing else (no padding, spaces or lower-case "pm").
  static Result<LocalDateTime> Parse(std::string_view text);

  int Year() const { return year_; }
  int Month() const { return month_; }
  int Day() const { return day_; }
  int Hour() const { return hour_; }
  int Minute() const { return minute_; }
  int Second() const { return second_; }

  // Field order is chronological order.
  auto operator<=>(const LocalDateTime&) const = default;

 private:
  LocalDateTime(int y, int mo, int d, int h, int mi, int s)
      : year_(y), month_(mo), day_(d), hour_(h), minute_(mi), second_(s) {}

  int year_ = 1, month_ = 1, day_ = 1, hour_ = 0, minute_ = 0, second_ = 0;
};

// Where "now" comes from: LocalDateTime::Now in the game, a fixed or stepped value in tests.
using LocalClock = std::function<LocalDateTime()>;

}  // namespace orv
