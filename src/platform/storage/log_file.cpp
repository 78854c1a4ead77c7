#include "platform/storage/log_file.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace orv {

Result<std::shared_ptr<LogFile>> LogFile::Open(const FileStorage& storage, std::string_view name) {
  using R = Result<std::shared_ptr<LogFile>>;
  auto path = storage.PathOf(name);
  if (!path) return R::Fail(path.error());
  std::FILE* f = std::fopen(path.value().c_str(), "a");
  if (!f) return R::Fail("log file: " + path.value().string() + ": cannot open: " + std::strerror(errno));
  return R::Ok(std::shared_ptr<LogFile>(new LogFile(f, path.value())));
}

LogFile::~LogFile() { std::fclose(file_); }

void LogFile::WriteLine(LogLevel level, std::string_view line) {
  const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
  std::fputs(prefix, file_);
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

Status AttachLogFile(Log& log, const FileStorage& storage, std::string_view name) {
  auto file = LogFile::Open(storage, name);
  if (!file) return Status::Fail(file.error());
  log.AddSink([f = std::move(file).value()](LogLevel level, std::string_view line) { f->WriteLine(level, line); });
  return Status::Ok();
}

}  // namespace orv
