// LogFile: a sink of the debug log that appends each line to "orvalen.log" in the data directory.
// Shared by the sinks that write to it; the file closes when the last one goes. The file is the
// player's own (mode 0600), is never opened through a symbolic link, and is rotated: past MaxBytes it
// becomes "orvalen.log.1" (replacing the older copy) and a new file starts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/result.h"
#include "platform/storage/file_storage.h"

namespace orv {

class LogFile {
 public:
  static constexpr std::string_view DefaultName = "orvalen.log";
  static constexpr std::int64_t DefaultMaxBytes = 1 << 20;

  // Opens (creating or appending to) `name` under the storage root; refuses a symbolic link.
  static Result<std::shared_ptr<LogFile>> Open(const FileStorage& storage, std::string_view name = DefaultName,
                                               std::int64_t maxBytes = DefaultMaxBytes);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // One line, prefixed like the console echo ("[error] ", "[warn] "), written at once so a crash
  // keeps everything written before it. Write failures are dropped: the log has nowhere to report them.
  void WriteLine(LogLevel level, std::string_view line);
  const std::filesystem::path& Path() const { return path_; }

 private:
  LogFile(int fd, std::filesystem::path path, std::int64_t size, std::int64_t maxBytes)
      : fd_(fd), path_(std::move(path)), size_(size), maxBytes_(maxBytes) {}
  void Rotate();

  int fd_;
  std::filesystem::path path_;
  std::int64_t size_;
  std::int64_t maxBytes_;
};

// Opens the log file and adds it as a sink of `log`; lines written before this call are not copied.
Status AttachLogFile(Log& log, const FileStorage& storage, std::string_view name = LogFile::DefaultName);

}  // namespace orv
