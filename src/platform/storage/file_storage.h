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
  Result<Bytes> ReadAllBytes(std::string_view relativePath) const;

  // Creates or replaces the file, creating missing folders below the root. The new content goes to a
  // temporary file in the same folder, is flushed to disk and renamed over the target; on any failure
  // the temporary file is removed, the old file is left as it was and the failure is returned.
  Status WriteAllBytes(std::string_view relativePath, std::span<const std::uint8_t> bytes);
  // The text's bytes as they stand (UTF-8, no byte-order mark added).
  Status WriteAllText(std::string_view relativePath, std::string_view text);

  // Test seam: the steps of a write, and a hook that makes a step fail as if the system refused it.
  enum class WriteStep { CreateTemp, Write, Sync, Close, Rename };
  using FaultHook = std::function<bool(WriteStep)>;
  void SetFaultHookForTesting(FaultHook hook) { faultHook_ = std::move(hook); }

 private:
  bool Faulted(WriteStep step) const { return faultHook_ && faultHook_(step); }

  std::filesystem::path root_;
  FaultHook faultHook_;
};

}  // namespace orv
