// The debug log: fixed English lines written by the engine and the game.
// Owned by the Engine; every line goes to its sinks (stderr, a file) and is kept in memory so tests
// and scenarios can ask whether a line was written.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

  const std::vector<std::string>& Lines() const { return lines_; }
  // True when some line contains `text`.
  bool Contains(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  std::vector<Sink> sinks_;
  bool echo_ = true;
};

}  // namespace orv
