// FileStorage: whole-file reads and writes under one directory (normally the data directory).
// Made by the engine and shared by reference; every write replaces the file atomically.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

#include "platform/core/result.h"
#include "platform/storage/bytes.h"

namespace orv {

class FileStorage {
 public:
  // `root` must be an existing directory (see DataDirectory); it is not created here.
  explicit FileStorage(std::filesystem::path root) : root_(std::move(root)) {}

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

  std::filesystem::path root_;
  FaultHook faultHook_;
  ReadFaultHook readFaultHook_;
};

}  // namespace orv
