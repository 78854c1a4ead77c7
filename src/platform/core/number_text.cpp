#include "platform/core/number_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orv {

bool ParseWhole(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  int v = 0;
  const auto [next, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || next != end) return false;
  out = v;
  return true;
}

bool ParseWhole(std::string_view text, float& out) {
  // Only digits, one sign at the front, a point and an exponent: strtof would also take leading
  // spaces, '+', hex, "inf" and "nan".
  if (text.empty() || text.size() > 64) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool digit = c >= '0' && c <= '9';
    const bool sign = c == '-' && (i == 0 || text[i - 1] == 'e' || text[i - 1] == 'E');
    const bool expSign = c == '+' && i > 0 && (text[i - 1] == 'e' || text[i - 1] == 'E');
    if (!digit && !sign && !expSign && c != '.' && c != 'e' && c != 'E') return false;
  }
  const std::string copy(text);  // strtof needs the terminating zero
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::string ShortestText(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buf[64];
  // The first precision that reads back exactly gives the fewest digits; 9 always do for a float.
  int digits = 1;
  for (; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  std::string text = buf;
  // Like to_chars, write those digits without an exponent when that is no longer ("100", not "1e+02").
  if (text.find('e') != std::string::npos && value != 0) {
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(value)))));
    const int decimals = std::max(0, digits - 1 - exponent);
    if (decimals < 50) {
      std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
      if (std::strlen(buf) <= text.size() && std::strtof(buf, nullptr) == value) text = buf;
    }
  }
  return text;
}

}  // namespace orv
