// FileStorage: whole-file reads and writes under one directory (normally the data directory).
// Made by the engine and shared by reference; every write replaces the file atomically.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/storage/bytes.h"

namespace orv {

// Creates `dir` and any missing parents as the player's own folders (mode 0700, whatever the umask);
// folders already there are left as they are.
Status CreatePrivateDirectories(const std::filesystem::path& dir);

// The game's own leftovers in `dir` and its subfolders: the hidden temporary files of writes a kill
// cut short (".name.tmp-XXXXXX", as WriteAllBytes makes them). Removes them; answers how many went.
int RemoveStaleTemporaryFiles(const std::filesystem::path& dir);

class FileStorage {
 public:
  // `root` must be an existing directory (see DataDirectory); it is not created here.
  explicit FileStorage(std::filesystem::path root);
  // Waits for the background writes given so far (a quit never cuts a save short).
  ~FileStorage();
  FileStorage(const FileStorage&) = delete;
  FileStorage& operator=(const FileStorage&) = delete;

  const std::filesystem::path& Root() const { return root_; }

  // The absolute path for `relativePath`, which must stay inside the root: empty, absolute, "..",
  // NUL bytes and names of directories ("a/", ".") are refused, so outside input cannot move a write.
  Result<std::filesystem::path> PathOf(std::string_view relativePath) const;

  // True when `relativePath` is an existing regular file (false for a refused path).
  bool Exists(std::string_view relativePath) const;
  // True when anything at all stands at `relativePath` (a file, a folder, a link, even a dangling one):
  // what a reader must report rather than take for "no file yet".
  bool IsPresent(std::string_view relativePath) const;
  Result<Bytes> ReadAllBytes(std::string_view relativePath) const;

  // Creates or replaces the file, creating missing folders below the root. The new content goes to a
  // temporary file in the same folder, is flushed to disk and renamed over the target; on any failure
  // the temporary file is removed, the old file is left as it was and the failure is returned.
  Status WriteAllBytes(std::string_view relativePath, std::span<const std::uint8_t> bytes);
  // The text's bytes as they stand (UTF-8, no byte-order mark added).
  Status WriteAllText(std::string_view relativePath, std::string_view text);

  // Background writes (the window turns them on, so a save costs a frame almost nothing): a write
  // then checks its path, hands a copy of the bytes to one writer thread and returns Ok. The writer
  // takes the same steps (temporary file, flush to disk, rename, folder sync) for one write after
  // another in the order given; a newer write of a file replaces an older one not yet begun. Reads,
  // Exists and IsPresent of a file with a write not yet done answer what it writes (without waiting);
  // KeepAside waits for the writes given so far. A failure leaves the old file as it was and is
  // answered by Flush and TakeBackgroundFailures. Turning them off waits for the writes given so far.
  void SetBackgroundWrites(bool on);  // the web build always writes at once
  bool isWritingInBackground() const;
  // Waits until every write given so far is done; answers the first failure since the last Flush
  // or TakeBackgroundFailures (Ok with none).
  Status Flush();
  // The failures of background writes since the last call, oldest first.
  std::vector<std::string> TakeBackgroundFailures();

  // Moves whatever stands at `relativePath` (also a file we may not read, or a folder) to
  // `relativePath` + ".unreadable", replacing an older one, so a damaged file is kept for a person to
  // look at before anything replaces it. Answers the new name.
  Result<std::string> KeepAside(std::string_view relativePath);
  static constexpr std::string_view AsideSuffix = ".unreadable";

  // Test seam: the steps of a write, and a hook that makes a step fail as if the system refused it.
  enum class WriteStep { CreateTemp, Write, Sync, Close, Rename };
  using FaultHook = std::function<bool(WriteStep)>;
  void SetFaultHookForTesting(FaultHook hook) { faultHook_ = std::move(hook); }
  // Test seam: reads of the paths it answers true for fail as "Permission denied" (root reads anything).
  using ReadFaultHook = std::function<bool(std::string_view relativePath)>;
  void SetReadFaultHookForTesting(ReadFaultHook hook) { readFaultHook_ = std::move(hook); }

 private:
  bool Faulted(WriteStep step) const { return faultHook_ && faultHook_(step); }
  // The write itself: `target` is PathOf(relativePath).
  Status WriteNow(std::string_view relativePath, const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
  // Waits for the background writes given so far; nothing when there is no writer.
  void WaitForWrites() const;
  struct Writer;
  std::unique_ptr<Writer> writer_;

  std::filesystem::path root_;
  FaultHook faultHook_;
  ReadFaultHook readFaultHook_;
};

}  // namespace orv
