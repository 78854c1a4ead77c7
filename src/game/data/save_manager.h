// SaveManager: the player record's save file "playerdata.dat" in the data directory — creates it on the
// first start, writes it encrypted on every save, reads and merges it at start-up. Class-wide operations
// with no state; they reach the data directory and build settings through the engine's StorageService.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace orv {

class Engine;
class PlayerData;

class SaveManager {
 public:
  static constexpr std::string_view FileName = "playerdata.dat";
  // Where a save file that could not be read is kept before the first save replaces it.
  static constexpr std::string_view UnreadableFileName = "playerdata.dat.unreadable";

  // True when the file does NOT exist (the record then creates it), false when it does.
  static bool IsDataExists(Engine& engine);
  // Writes the plain text of the empty record (39 bytes, not encrypted), replacing any file.
  static Status CreateNewData(Engine& engine);
  // Writes the encrypted snapshot of `playerData` atomically and logs "Saved". A file already there
  // that cannot be read (other than the plain first file) is first copied to UnreadableFileName.
  // Any failure is logged as "Error: <message>", leaves the old file as it was, and is returned.
  static Status SavePlayerData(PlayerData& playerData);
  // Reads and decrypts the file and merges it into PlayerData::Instance. Never writes.
  static Status LoadPlayerData(Engine& engine);
  // The merge into the running record (PlayerData::Instance); fails when there is none.
  static Status SetPlayerDataFromJson(std::optional<std::string_view> json);
  // The merge into `record`: larger counts win, each world field is raised separately, worlds that only
  // `record` holds follow the loaded ones. On a refused text the record is left exactly as it was.
  static Status MergeInto(PlayerData& record, std::optional<std::string_view> json);
  // The file's decrypted text, or none when it is missing or does not decrypt (logged as for a load).
  // For the games service, which mirrors this text to the cloud copy.
  static std::optional<std::string> ReadSaveText(Engine& engine);
};

}  // namespace orv
