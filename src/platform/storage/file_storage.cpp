#include "platform/storage/file_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/storage/persistent_sync.h"

namespace orv {

namespace fs = std::filesystem;

namespace {

std::string Quoted(std::string_view relativePath) { return "\"" + std::string(relativePath) + "\""; }

std::string ErrnoText(int err) { return std::strerror(err); }

const char* StepName(FileStorage::WriteStep step) {
  switch (step) {
    case FileStorage::WriteStep::CreateTemp: return "cannot create temporary file";
    case FileStorage::WriteStep::Write: return "write failed";
    case FileStorage::WriteStep::Sync: return "flush to disk failed";
    case FileStorage::WriteStep::Close: return "close failed";
    case FileStorage::WriteStep::Rename: return "cannot replace file";
  }
  return "failed";
}

// Makes the rename itself durable; a failure here cannot undo the write, so it is not reported.
void SyncDirectory(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// ".<name>.tmp-" and six characters of mkostemp's alphabet.
bool IsOurTemporaryName(const std::string& name) {
  const size_t at = name.rfind(".tmp-");
  if (name.size() < 2 || name[0] != '.' || at == std::string::npos || at == 0 || name.size() - at != 11) return false;
  for (size_t i = at + 5; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

}  // namespace

// One thread that writes files given to it, in order. Started with background writes, joined when
// they are turned off or the storage goes (after the writes given so far are done). The write in
// progress stays at the front of the queue until it is done, so readers find its bytes.
struct FileStorage::Writer {
  struct Job {
    std::string relativePath;
    fs::path target;
    std::shared_ptr<const Bytes> bytes;
  };
  explicit Writer(FileStorage& owner) : owner(owner), thread([this] { Run(); }) {}
  ~Writer() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    thread.join();
  }
  void Give(std::string relativePath, fs::path target, Bytes bytes) {
    auto shared = std::make_shared<const Bytes>(std::move(bytes));
    {
      std::lock_guard lock(mutex);
      // A newer write of the same file replaces one not yet begun: only the last content matters.
      auto same = std::find_if(jobs.begin() + (isBusy ? 1 : 0), jobs.end(), [&](const Job& j) { return j.target == target; });
      if (same != jobs.end()) same->bytes = std::move(shared);
      else jobs.push_back({std::move(relativePath), std::move(target), std::move(shared)});
    }
    wake.notify_all();
  }
  // The bytes the newest write given for `target` puts there, or null when none is waiting.
  std::shared_ptr<const Bytes> Pending(const fs::path& target) {
    std::lock_guard lock(mutex);
    for (auto j = jobs.rbegin(); j != jobs.rend(); ++j)
      if (j->target == target) return j->bytes;
    return nullptr;
  }
  void WaitIdle() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [&] { return jobs.empty(); });
  }
  std::vector<std::string> TakeFailures() {
    std::lock_guard lock(mutex);
    return std::exchange(failures, {});
  }
  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return stopping || !jobs.empty(); });
      if (jobs.empty()) return;  // stopping, and every write given is done
      isBusy = true;
      const Job job = jobs.front();  // shares the bytes
      lock.unlock();
      const Status written = owner.WriteNow(job.relativePath, job.target, *job.bytes);
      lock.lock();
      jobs.pop_front();
      isBusy = false;
      if (!written) failures.push_back(written.error());
      if (jobs.empty()) idle.notify_all();
    }
  }

  FileStorage& owner;
  std::mutex mutex;
  std::condition_variable wake, idle;
  std::deque<Job> jobs;
  std::vector<std::string> failures;
  bool isBusy = false;  // the front job is being written
  bool stopping = false;
  std::thread thread;  // last: starts once the rest is made
};

Status CreatePrivateDirectories(const fs::path& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return Status::Ok();
  const fs::path absolute = fs::absolute(dir, ec);
  if (ec) return Status::Fail(dir.string() + ": " + ec.message());
  fs::path at;
  for (const auto& part : absolute.lexically_normal()) {
    at /= part;
    if (part.empty() || fs::is_directory(at, ec)) continue;
    if (::mkdir(at.c_str(), 0700) != 0 && errno != EEXIST) return Status::Fail(at.string() + ": " + ErrnoText(errno));
    ::chmod(at.c_str(), 0700);  // the umask may have taken bits; a folder of ours is 0700 exactly
  }
  if (!fs::is_directory(absolute, ec)) return Status::Fail(absolute.string() + ": not a folder");
  return Status::Ok();
}

int RemoveStaleTemporaryFiles(const fs::path& dir) {
  int removed = 0;
  std::error_code ec;
  // A link in the data folder is not followed: only the game's own files below it are touched.
  for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    if (!IsOurTemporaryName(it->path().filename().string())) continue;
    if (fs::remove(it->path(), ec)) ++removed;
  }
  return removed;
}

Result<fs::path> FileStorage::PathOf(std::string_view relativePath) const {
  using R = Result<fs::path>;
  if (relativePath.empty()) return R::Fail("storage: empty file path");
  if (relativePath.find('\0') != std::string_view::npos) return R::Fail("storage: file path contains a NUL byte");
  fs::path rel{std::string(relativePath)};
  if (rel.has_root_path()) return R::Fail("storage: " + Quoted(relativePath) + ": absolute paths are not allowed");
  for (const auto& part : rel)
    if (part == "..") return R::Fail("storage: " + Quoted(relativePath) + ": \"..\" is not allowed");
  if (!rel.has_filename() || rel.filename() == ".")
    return R::Fail("storage: " + Quoted(relativePath) + ": names a folder, not a file");
  return R::Ok(root_ / rel.lexically_normal());
}

bool FileStorage::Exists(std::string_view relativePath) const {
  auto path = PathOf(relativePath);
  if (!path) return false;
  if (writer_ && writer_->Pending(path.value())) return true;
  std::error_code ec;
  return fs::is_regular_file(path.value(), ec);
}

bool FileStorage::IsPresent(std::string_view relativePath) const {
  auto path = PathOf(relativePath);
  if (!path) return false;
  if (writer_ && writer_->Pending(path.value())) return true;
  std::error_code ec;
  return fs::symlink_status(path.value(), ec).type() != fs::file_type::not_found && !ec;
}

Result<std::string> FileStorage::KeepAside(std::string_view relativePath) {
  using R = Result<std::string>;
  WaitForWrites();
  const std::string asideName = std::string(relativePath) + std::string(AsideSuffix);
  auto from = PathOf(relativePath);
  if (!from) return R::Fail(from.error());
  auto to = PathOf(asideName);
  if (!to) return R::Fail(to.error());
  std::error_code ec;
  // rename() cannot replace a folder that holds anything, nor put a folder over a file.
  if (fs::symlink_status(to.value(), ec).type() != fs::file_type::not_found) fs::remove_all(to.value(), ec);
  if (::rename(from.value().c_str(), to.value().c_str()) != 0)
    return R::Fail("storage: " + Quoted(relativePath) + ": cannot keep it aside: " + ErrnoText(errno));
  SyncDirectory(to.value().parent_path());
  return R::Ok(asideName);
}

Result<Bytes> FileStorage::ReadAllBytes(std::string_view relativePath) const {
  auto path = PathOf(relativePath);
  if (!path) return Result<Bytes>::Fail(path.error());
  // A write not yet on disk: what it writes, without waiting for the disk.
  if (writer_)
    if (auto pending = writer_->Pending(path.value())) return Result<Bytes>::Ok(*pending);
  auto fail = [&](const std::string& why) { return Result<Bytes>::Fail("storage: " + Quoted(relativePath) + ": " + why); };
  if (readFaultHook_ && readFaultHook_(relativePath)) return fail("cannot open: " + ErrnoText(EACCES));

  int fd = ::open(path.value().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail("cannot open: " + ErrnoText(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }
  Bytes bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t chunk[16384];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      return fail("read failed: " + ErrnoText(err));
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return Result<Bytes>::Ok(std::move(bytes));
}

Status FileStorage::WriteAllText(std::string_view relativePath, std::string_view text) {
  return WriteAllBytes(relativePath, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

Status FileStorage::WriteAllBytes(std::string_view relativePath, std::span<const std::uint8_t> bytes) {
  auto target = PathOf(relativePath);
  if (!target) return Status::Fail(target.error());
  if (writer_) {
    writer_->Give(std::string(relativePath), target.value(), Bytes(bytes.begin(), bytes.end()));
    return Status::Ok();
  }
  return WriteNow(relativePath, target.value(), bytes);
}

Status FileStorage::WriteNow(std::string_view relativePath, const fs::path& target, std::span<const std::uint8_t> bytes) {
  auto fail = [&](WriteStep step, int err) {
    return Status::Fail("storage: " + Quoted(relativePath) + ": " + StepName(step) + ": " + ErrnoText(err));
  };

  const fs::path dir = target.parent_path();
  if (auto made = CreatePrivateDirectories(dir); !made)
    return Status::Fail("storage: " + Quoted(relativePath) + ": cannot create folder: " + made.error());

  // Hidden, unique, and in the target's own folder so the rename stays on one file system.
  std::string temp = (dir / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  int fd = Faulted(WriteStep::CreateTemp) ? (errno = EACCES, -1) : ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return fail(WriteStep::CreateTemp, errno);

  // From here every failure closes and removes the temporary file before reporting.
  auto abandon = [&](WriteStep step, int err, bool isOpen) {
    if (isOpen) ::close(fd);
    ::unlink(temp.c_str());
    return fail(step, err);
  };

  std::size_t done = 0;
  while (done < bytes.size()) {
    if (Faulted(WriteStep::Write)) return abandon(WriteStep::Write, ENOSPC, true);
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return abandon(WriteStep::Write, errno, true);
    done += static_cast<std::size_t>(n);
  }
  if (Faulted(WriteStep::Sync)) return abandon(WriteStep::Sync, EIO, true);
  if (::fsync(fd) != 0) return abandon(WriteStep::Sync, errno, true);
  if (Faulted(WriteStep::Close)) return abandon(WriteStep::Close, EIO, true);
  if (::close(fd) != 0) return abandon(WriteStep::Close, errno, false);
  if (Faulted(WriteStep::Rename)) return abandon(WriteStep::Rename, EBUSY, false);
  if (::rename(temp.c_str(), target.c_str()) != 0) return abandon(WriteStep::Rename, errno, false);
  SyncDirectory(dir);
  SchedulePersistentSync();
  return Status::Ok();
}

FileStorage::FileStorage(fs::path root) : root_(std::move(root)) {}
FileStorage::~FileStorage() { writer_.reset(); }

void FileStorage::SetBackgroundWrites(bool on) {
#ifdef __EMSCRIPTEN__
  // The browser build has no threads, and needs none here: its files are in memory, and the write
  // back to the page's storage is asynchronous already (persistent_sync.h).
  on = false;
#endif
  if (on && !writer_) writer_ = std::make_unique<Writer>(*this);
  if (!on) writer_.reset();
}

bool FileStorage::isWritingInBackground() const { return writer_ != nullptr; }

void FileStorage::WaitForWrites() const {
  if (writer_) writer_->WaitIdle();
}

Status FileStorage::Flush() {
  if (!writer_) return Status::Ok();
  writer_->WaitIdle();
  auto failures = writer_->TakeFailures();
  return failures.empty() ? Status::Ok() : Status::Fail(failures.front());
}

std::vector<std::string> FileStorage::TakeBackgroundFailures() {
  return writer_ ? writer_->TakeFailures() : std::vector<std::string>{};
}

}  // namespace orv
