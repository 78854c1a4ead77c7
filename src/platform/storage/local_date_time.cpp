/*
 * Converts between calendar fields, system-clock instants and one fixed text form of a date. Parse
 * splits text into six numbers with ReadField, changes the hour to a 24-hour clock, has FromParts
 * check the ranges, then compares the text with what ToString makes of the result. FromSystemTime
 * fills its value straight from the C library's local time, without going through FromParts.
 */
#include "platform/storage/local_date_time.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace orv {

namespace {

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must be 1..12, since it indexes the table; FromParts checks the month before it calls this.
// February of 2000 gives 29, of 1900 gives 28.
int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

// Reads an unsigned number of 1 to `maxDigits` digits at `pos`, then expects `sep` (0 = end of text).
bool ReadField(std::string_view text, std::size_t& pos, int maxDigits, char sep, int& out) {
  const char* begin = text.data() + pos;
  const char* end = text.data() + text.size();
  // from_chars would take a leading minus sign for an int, so the first character has to be a
  // digit.
  if (begin == end || *begin < '0' || *begin > '9') return false;
  auto [next, ec] = std::from_chars(begin, end, out);
  if (ec != std::errc() || next - begin > maxDigits) return false;
  pos = static_cast<std::size_t>(next - text.data());
  if (sep == 0) return true;
  if (pos >= text.size() || text[pos] != sep) return false;
  // Steps over the separator, so the next call starts at the next field.
  ++pos;
  return true;
}

}  // namespace

Result<LocalDateTime> LocalDateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
  using R = Result<LocalDateTime>;
  if (year < 1 || year > 9999) return R::Fail("date: year " + std::to_string(year) + " outside 1..9999");
  if (month < 1 || month > 12) return R::Fail("date: month " + std::to_string(month) + " outside 1..12");
  if (day < 1 || day > DaysInMonth(year, month))
    return R::Fail("date: day " + std::to_string(day) + " does not exist in month " + std::to_string(month));
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return R::Fail("date: time of day out of range");
  return R::Ok(LocalDateTime(year, month, day, hour, minute, second));
}

LocalDateTime LocalDateTime::FromSystemTime(std::chrono::system_clock::time_point instant) {
  const std::time_t t = std::chrono::system_clock::to_time_t(instant);
  std::tm tm{};
  // tm_year counts from 1900 and tm_mon from 0, hence the additions below.
  localtime_r(&t, &tm);
  // A leap second (tm_sec 60) is folded into the last ordinary second.
  return LocalDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                       tm.tm_sec > 59 ? 59 : tm.tm_sec);
}

LocalDateTime LocalDateTime::Now() { return FromSystemTime(std::chrono::system_clock::now()); }

std::string LocalDateTime::ToString() const {
  // Hours 0 and 12 both show as 12, and 21 shows as 9.
  const int hour12 = hour_ % 12 == 0 ? 12 : hour_ % 12;
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%d/%d/%04d %d:%02d:%02d %s", month_, day_, year_, hour12, minute_, second_,
                hour_ < 12 ? "AM" : "PM");
  return buffer;
}

Result<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
  using R = Result<LocalDateTime>;
  auto fail = [&] { return R::Fail("date: \"" + std::string(text) + "\" is not a date of the form M/d/yyyy h:mm:ss AM"); };
  int month, day, year, hour12, minute, second;
  std::size_t pos = 0;
  if (!ReadField(text, pos, 2, '/', month) || !ReadField(text, pos, 2, '/', day) ||
      !ReadField(text, pos, 4, ' ', year) || !ReadField(text, pos, 2, ':', hour12) ||
      !ReadField(text, pos, 2, ':', minute) || !ReadField(text, pos, 2, ' ', second))
    return fail();
  const std::string_view marker = text.substr(pos);
  if ((marker != "AM" && marker != "PM") || hour12 < 1 || hour12 > 12) return fail();
  // 12 AM becomes 0, 12 PM becomes 12 and 9 PM becomes 21.
  const int hour = hour12 % 12 + (marker == "PM" ? 12 : 0);
  auto value = FromParts(year, month, day, hour, minute, second);
  // Drops the six characters "date: " that start each FromParts message, so the prefix is not
  // repeated.
  if (!value) return R::Fail("date: \"" + std::string(text) + "\": " + value.error().substr(6));
  // Only the canonical spelling is accepted ("01/..." or "9:5:00" are not what the writer writes).
  if (value.value().ToString() != text) return fail();
  return value;
}

}  // namespace orv
