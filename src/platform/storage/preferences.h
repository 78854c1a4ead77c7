// Preferences: the player's small choices (ints and strings by key) kept in "preferences.json" in the
// data directory. Owned by the engine; the FileStorage it is given must outlive it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/result.h"
#include "platform/storage/file_storage.h"

namespace orv {

class Log;

class Preferences {
 public:
  static constexpr std::string_view FileName = "preferences.json";

  // Loads the file at once. A missing file gives empty preferences; an unreadable or corrupt one does
  // too (the whole file, or just the bad entry) with one warning on `log` when one is given, and the
  // bad file is kept aside as "preferences.json.unreadable" before a save can replace it.
  explicit Preferences(FileStorage& storage, Log* log = nullptr);

  // A key holds either an int or a string; asking for the other kind answers the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // Changes live in memory until Save, which replaces the file atomically. The owner calls it after a
  // group of changes and when the app is paused or quits.
  Status Save();

 private:
  using Value = std::variant<int, std::string>;

  void Load();
  void Warn(const std::string& line) const;

  FileStorage& storage_;
  Log* log_;
  std::map<std::string, Value, std::less<>> values_;
  bool isHeld_ = false;  // a file that could neither be read nor moved aside: Save leaves it alone
};

}  // namespace orv
