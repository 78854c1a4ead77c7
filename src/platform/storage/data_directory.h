// DataDirectory: where the game keeps everything that outlives a run (save file, preferences, logs,
// local service state). Resolved once at start-up by the executable and handed to whoever stores files.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/result.h"

namespace orv {

class DataDirectory {
 public:
  // Which rule chose the directory, so start-up can say where its files went.
  enum class Source { CommandLine, Environment, UserDataHome };
  // Reads one environment variable; absent (or empty) means not set. Injected so tests never touch
  // the real environment.
  using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

  // The first that is given wins: `commandLineDir` (the value of --data-dir), then ORVALEN_DATA_DIR,
  // then $XDG_DATA_HOME/orvalen, then $HOME/.local/share/orvalen. The directory is created when missing.
  // Fails when nothing names a directory, a given value is empty, or the path cannot be made a directory.
  static Result<DataDirectory> Resolve(const std::optional<std::string>& commandLineDir);
  static Result<DataDirectory> Resolve(const std::optional<std::string>& commandLineDir, const EnvLookup& env);

  // Absolute path of the existing directory.
  const std::filesystem::path& Path() const { return path_; }
  Source GetSource() const { return source_; }

 private:
  DataDirectory(std::filesystem::path path, Source source) : path_(std::move(path)), source_(source) {}

  std::filesystem::path path_;
  Source source_;
};

}  // namespace orv
