/*
 * Keeps int and string settings in a map, filled from a JSON file at construction and written back
 * whole by Save. Setters and DeleteKey change only the map, so nothing reaches the file before
 * Save. Problems while loading go to the log instead of the caller, and the entries that could be
 * used stay in the map. Load and Save are tied by isHeld_, which stops Save from replacing a file
 * that could be neither read nor moved aside.
 */
#include "platform/storage/preferences.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/storage/state_file.h"

namespace orv {

using nlohmann::json;

Preferences::Preferences(FileStorage& storage, Log* log) : storage_(storage), log_(log) { Load(); }

void Preferences::Warn(const std::string& line) const {
  if (log_) log_->Warning(line);
}

void Preferences::Load() {
  const std::string where(FileName);
  StateFileRead read = ReadStateFile(storage_, FileName);
  switch (read.kind) {
    // No file yet is an ordinary start, so nothing is logged.
    case StateFileRead::Kind::Missing: return;
    case StateFileRead::Kind::Held: {
      // Settings are not worth a run that keeps nothing: the file is moved aside (that needs no right
      // to read it) and the next save writes a new one. Only when even that fails is it left alone.
      auto aside = storage_.KeepAside(FileName);
      isHeld_ = !aside.ok();
      Warn("Preferences: " + (aside ? where + ": cannot be read; kept as " + aside.value() : read.message) +
           "; starting with empty preferences");
      return;
    }
    case StateFileRead::Kind::KeptAside: Warn("Preferences: " + read.message + "; starting with empty preferences"); return;
    case StateFileRead::Kind::Read: break;
  }
  const Bytes& bytes = read.bytes;
  // What the next save would lose is copied aside first (the file itself stays until that save).
  auto keepCopy = [&](const std::string& problem) {
    const std::string aside = where + std::string(FileStorage::AsideSuffix);
    // Uses the same name as KeepAside, so an older copy there is replaced.
    const Status kept = storage_.WriteAllBytes(aside, bytes);
    return "Preferences: " + where + ": " + problem + (kept ? "; kept as " + aside : "; " + kept.error());
  };
  json doc = json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error gives a discarded value. Valid JSON of another shape, such
  // as an array, is refused too.
  if (doc.is_discarded() || !doc.is_object()) {
    Warn(keepCopy("not a JSON object") + "; starting with empty preferences");
    return;
  }
  std::string dropped;
  for (const auto& [key, v] : doc.items()) {
    if (v.is_string()) {
      values_[key] = v.get<std::string>();
    } else if (v.is_number_integer() && !v.is_number_unsigned() &&
               v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
               v.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
      // The parser stores non-negative literals as unsigned, so -5 comes here and 5 takes the next
      // branch. With a 32-bit int, 3000000000 fits neither and is dropped.
      values_[key] = static_cast<int>(v.get<std::int64_t>());
    } else if (v.is_number_unsigned() && v.get<std::uint64_t>() <= std::numeric_limits<int>::max()) {
      values_[key] = static_cast<int>(v.get<std::uint64_t>());
    } else {
      Warn("Preferences: " + where + ": key \"" + key + "\": expected an int or a string; entry dropped");
      dropped = key;
    }
  }
  if (!dropped.empty()) Warn(keepCopy("entries dropped"));
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  // A string stored under the key gives the default; "42" is not converted.
  return v ? *v : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

// Also replaces a string stored under the key, so an entry can change type.
void Preferences::SetInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), value); }

void Preferences::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}

// True for either type, so GetInt may still answer its default for a key that exists.
bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

Status Preferences::Save() {
  if (isHeld_) return Status::Fail("preferences: " + std::string(FileName) + " cannot be read; it is not written over");
  json doc = json::object();
  for (const auto& [key, v] : values_) {
    if (const int* i = std::get_if<int>(&v)) doc[key] = *i;
    else doc[key] = std::get<std::string>(v);
  }
  // Invalid UTF-8 in a key or value would otherwise throw here; it is written as U+FFFD instead.
  const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  // With background writes on, Ok means only that the text was queued; a later failure is answered
  // by the storage's Flush or TakeBackgroundFailures.
  return storage_.WriteAllText(FileName, text);
}

}  // namespace orv
