/*
 * Appends log lines to a file of limited size and connects that file to a Log. Open resolves the
 * name through the storage, checks what it opened and hands the descriptor to a LogFile, which
 * closes it when destroyed. WriteLine keeps a running byte count and calls Rotate before a line
 * that would pass the limit.
 */
#include "platform/storage/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace orv {

namespace {

// O_NOFOLLOW: a link planted in the data folder must not make the game append to some other file.
int OpenForAppend(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}

}  // namespace

Result<std::shared_ptr<LogFile>> LogFile::Open(const FileStorage& storage, std::string_view name, std::int64_t maxBytes) {
  using R = Result<std::shared_ptr<LogFile>>;
  auto path = storage.PathOf(name);
  if (!path) return R::Fail(path.error());
  const int fd = OpenForAppend(path.value());
  if (fd < 0) {
    // Saved first, because building the message may change errno.
    const int err = errno;
    return R::Fail("log file: " + path.value().string() + ": cannot open: " +
                   (err == ELOOP ? std::string("it is a symbolic link") : std::strerror(err)));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return R::Fail("log file: " + path.value().string() + ": not a regular file");
  }
  ::fchmod(fd, 0600);  // also a log an older build made 0644
  // The present size seeds the count, so lines from earlier runs count towards the limit.
  return R::Ok(std::shared_ptr<LogFile>(new LogFile(fd, path.value(), st.st_size, maxBytes)));
}

LogFile::~LogFile() {
  if (fd_ >= 0) ::close(fd_);
}

void LogFile::Rotate() {
  std::filesystem::path old = path_;
  old += ".1";
  ::close(fd_);
  // rename() replaces whatever stands at the old copy's name (a link too) without following it.
  ::rename(path_.c_str(), old.c_str());
  fd_ = OpenForAppend(path_);
  size_ = 0;
}

void LogFile::WriteLine(LogLevel level, std::string_view line) {
  const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
  std::string text = prefix;
  text.append(line).push_back('\n');
  // With a limit of 100 and 90 bytes written, a 10-byte text still fits and an 11-byte one
  // rotates. An empty file is not rotated, so an overlong line is written whole.
  if (size_ > 0 && size_ + static_cast<std::int64_t>(text.size()) > maxBytes_) Rotate();
  // Negative when Rotate could not reopen the file; the line is dropped.
  if (fd_ < 0) return;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
  size_ += static_cast<std::int64_t>(done);
}

Status AttachLogFile(Log& log, const FileStorage& storage, std::string_view name) {
  auto file = LogFile::Open(storage, name);
  if (!file) return Status::Fail(file.error());
  // The sink's copy of the shared pointer keeps the file open.
  log.AddSink([f = std::move(file).value()](LogLevel level, std::string_view line) { f->WriteLine(level, line); });
  return Status::Ok();
}

}  // namespace orv
