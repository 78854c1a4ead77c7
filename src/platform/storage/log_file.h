// LogFile: a sink of the debug log that appends each line to "orvalen.log" in the data directory.
// Shared by the sinks that write to it; the file closes when the last one goes.
#pragma once

#include <cstdio>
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

  // Opens (creating or appending to) `name` under the storage root.
  static Result<std::shared_ptr<LogFile>> Open(const FileStorage& storage, std::string_view name = DefaultName);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // One line, prefixed like the console echo ("[error] ", "[warn] "), flushed at once so a crash
  // keeps everything written before it. Write failures are dropped: the log has nowhere to report them.
  void WriteLine(LogLevel level, std::string_view line);
  const std::filesystem::path& Path() const { return path_; }

 private:
  LogFile(std::FILE* file, std::filesystem::path path) : file_(file), path_(std::move(path)) {}

  std::FILE* file_;
  std::filesystem::path path_;
};

// Opens the log file and adds it as a sink of `log`; lines written before this call are not copied.
Status AttachLogFile(Log& log, const FileStorage& storage, std::string_view name = LogFile::DefaultName);

}  // namespace orv
