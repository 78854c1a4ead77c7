// The debug log: fixed English lines written by the engine and the game.
// Owned by the Engine; every line goes to its sinks (stderr, a file), and the latest lines (at least
// KeptLines) are kept in memory so tests and scenarios can ask whether a line was written.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/recent_window.h"

namespace orv {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  void Info(std::string_view line) { Write(LogLevel::Info, line); }
  void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  void Error(std::string_view line) { Write(LogLevel::Error, line); }
  void Write(LogLevel level, std::string_view line);

  // Sinks are called in the order added. A sink must not write to this log.
  void AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }
  // Echo to stderr (on by default; tests turn it off to keep their output readable).
  void SetEcho(bool echo) { echo_ = echo; }

  static constexpr size_t KeptLines = 4096;

  // The lines still kept, oldest first.
  const std::vector<std::string>& Lines() const { return lines_.items(); }
  // True when some kept line contains `text`.
  bool Contains(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  RecentWindow<std::string> lines_{KeptLines};
  std::vector<Sink> sinks_;
  bool echo_ = true;
};

}  // namespace orv
