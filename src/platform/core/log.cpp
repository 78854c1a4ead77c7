/*
 * Stores each line before echoing it and calling the sinks, so a sink already finds it among the
 * kept lines.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace orv {

void Log::Write(LogLevel level, std::string_view line) {
  lines_.push_back(std::string(line));
  if (echo_) {
    const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
    // The length is passed along because a string_view need not end in a zero.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
  }
  for (auto& sink : sinks_) sink(level, line);
}

bool Log::Contains(std::string_view text) const {
  for (const auto& l : lines_.items())
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace orv
