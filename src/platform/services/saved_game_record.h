// SavedGameRecord: one saved game of the local games service as it is kept in its file under the data
// directory: the current version and the versions other devices wrote that are not yet settled.
// A plain value; the local games service reads it, changes it and writes it back whole.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/services/games_service.h"
#include "platform/storage/bytes.h"

namespace orv {

struct SavedGameVersion {
  Bytes data;
  std::string description;
  std::chrono::milliseconds totalTimePlayed{0};
  long long sequence = 0;  // order of writing across the versions of one record; larger is later
};

struct SavedGameRecord {
  SavedGameVersion current;
  long long version = 0;                    // commits and settlements so far; 0 for a new record
  std::vector<SavedGameVersion> conflicts;  // written elsewhere against an older version

  long long NextSequence() const;
  // Settles the conflicts by `policy` into `current`; true when there were any.
  bool Resolve(ConflictResolution policy);

  // {"version", "current": {...}, "conflicts": [...]} with each version's data in base64.
  std::string ToJson() const;
  // Errors name `sourceName` and the field.
  static Result<SavedGameRecord> FromJson(std::string_view text, const std::string& sourceName);
};

// The file of a saved game below the data directory ("games/saved/<name>.json"). A name is 1 to 100 of
// A-Z a-z 0-9 . _ ~ -, not starting with a dot, so a name can never reach outside that folder.
Result<std::string> SavedGameFile(std::string_view name);

std::string EncodeBase64(const Bytes& bytes);
// Fails on anything but padded standard base64.
Result<Bytes> DecodeBase64(std::string_view text);

}  // namespace orv
