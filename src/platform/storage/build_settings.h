// BuildSettings: the values a build is made with (cipher key and vector, service ids, links), read
// from assets/settings/build.json. Loaded once by the engine; read by services and the save file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/result.h"
#include "platform/storage/bytes.h"

namespace orv {

class BuildSettings {
 public:
  // The file is one flat JSON object whose values are texts, integers or booleans.
  // Errors name the file, and the key when one entry is at fault.
  static Result<BuildSettings> Load(const std::filesystem::path& file);
  // The same from text already read; `sourceName` is the file name used in messages.
  static Result<BuildSettings> Parse(std::string_view text, std::string sourceName);

  bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
  // Each getter fails when the key is missing or holds another kind of value.
  Result<std::string> GetString(std::string_view key) const;
  Result<long long> GetInt(std::string_view key) const;
  Result<bool> GetBool(std::string_view key) const;
  // A text used as raw bytes (the cipher key and vector): exactly `length` printable ASCII characters.
  Result<Bytes> GetAsciiBytes(std::string_view key, std::size_t length) const;

  const std::string& SourceName() const { return sourceName_; }

 private:
  using Value = std::variant<std::string, long long, bool>;
  template <typename T>
  Result<T> Get(std::string_view key, const char* kind) const;
  std::string Where(std::string_view key) const;

  std::string sourceName_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace orv
