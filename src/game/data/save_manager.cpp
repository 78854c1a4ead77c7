/*
 * Moves the player record between memory and its save file. A save goes from record to snapshot,
 * JSON text, cipher bytes and file; a load runs the other way and ends in MergeInto, which raises
 * values instead of replacing the record. Nothing is cached between calls: storage service, key
 * and vector are looked up each time.
 */
#include "game/data/save_manager.h"

#include <unordered_set>

#include "game/data/player_data.h"
#include "game/data/player_database.h"
#include "game/data/rijndael.h"
#include "platform/scene/engine.h"
#include "platform/storage/cipher.h"
#include "platform/storage/storage_service.h"

namespace orv {

namespace {

// Logs the missing service itself, so callers just return without logging it again.
StorageService* Storage(Engine& engine) {
  auto* storage = engine.GetSystem<StorageService>();
  if (!storage) engine.log().Error("Error: no storage service: the save file cannot be reached");
  return storage;
}

Result<std::string> SaveKey(const StorageService& storage) {
  auto key = storage.buildSettings().GetAsciiBytes("saveKey", Cipher::KeySize);
  if (!key) return Result<std::string>::Fail(key.error());
  return Result<std::string>::Ok(ToText(key.value()));
}

// Whether the bytes are the plain first file or decrypt and parse as a snapshot. Quiet: a file that is
// found unreadable here was already reported when it was loaded.
bool IsReadable(const StorageService& storage, std::span<const std::uint8_t> bytes, std::string_view key) {
  // The first file is plain text, so it is compared before any decryption. Should the empty form
  // ever change, files holding the former text would no longer match here.
  if (ToText(bytes) == PlayerDatabase::Empty().ToJson()) return true;
  auto iv = storage.buildSettings().GetAsciiBytes("saveIv", Cipher::IvSize);
  if (!iv) return false;
  // Calls Cipher directly because Rijndael::Decrypt would log an error. The byte-order mark is
  // dropped as it is there, so both accept the same files.
  auto plain = Cipher::Decrypt(bytes, ToBytes(key), iv.value());
  if (!plain) return false;
  std::string text = ToText(plain.value());
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return PlayerDatabase::FromJson(text).ok();
}

// Before a save replaces a file that holds something we could not read, copy it aside (replacing an
// older copy) so a damaged or foreign file is never lost to the overwrite.
Status KeepUnreadableAside(StorageService& storage, Log& log, std::string_view key) {
  FileStorage& files = storage.files();
  if (!files.Exists(SaveManager::FileName)) return Status::Ok();
  auto old = files.ReadAllBytes(SaveManager::FileName);
  // The file exists but its bytes cannot be had, so the save stops here instead of replacing
  // contents that were not checked.
  if (!old) return Status::Fail(old.error());
  if (IsReadable(storage, old.value(), key)) return Status::Ok();
  if (auto s = files.WriteAllBytes(SaveManager::UnreadableFileName, old.value()); !s) return s;
  log.Warning("Kept the unreadable save file aside as " + std::string(SaveManager::UnreadableFileName));
  return Status::Ok();
}

// Logs and returns the same message, so a failure can be reported in one return statement.
Status Failed(Log& log, const std::string& message) {
  log.Error("Error: " + message);
  return Status::Fail(message);
}

}  // namespace

// Also true without a storage service.
bool SaveManager::IsDataExists(Engine& engine) {
  auto* storage = Storage(engine);
  return !(storage && storage->files().Exists(FileName));
}

Status SaveManager::CreateNewData(Engine& engine) {
  auto* storage = Storage(engine);
  if (!storage) return Status::Fail("no storage service");
  if (auto s = storage->files().WriteAllText(FileName, PlayerDatabase::Empty().ToJson()); !s)
    return Failed(engine.log(), s.error());
  return Status::Ok();
}

// The text is encrypted before any file is touched, so a key or encryption failure leaves the disk
// alone. Setting the old file aside must come before the write that replaces it.
Status SaveManager::SavePlayerData(PlayerData& playerData) {
  Engine& engine = playerData.engine();
  Log& log = engine.log();
  auto* storage = Storage(engine);
  if (!storage) return Status::Fail("no storage service");

  // Fresh copies of every entry: the snapshot shares nothing with the record.
  PlayerDatabase snapshot = PlayerDatabase::FromCounts(playerData.barrier, playerData.heart);
  // Creates the empty list; without it the -> below would reach into an absent optional.
  snapshot.worldsData.emplace();
  for (size_t i = 0; i < playerData.worldsData.size(); ++i) {
    const WorldData& w = playerData.worldsData[i];
    snapshot.worldsData->emplace_back(w.worldID, w.progress, w.lightEssence);
  }
  const std::string text = snapshot.ToJson();

  auto key = SaveKey(*storage);
  if (!key) return Failed(log, key.error());
  auto bytes = Rijndael(storage->buildSettings(), log).Encrypt(text, key.value());
  // Encrypt has already logged the cause, so Failed is not used here.
  if (!bytes) return Status::Fail("encryption failed");

  if (auto s = KeepUnreadableAside(*storage, log, key.value()); !s)
    return Failed(log, "cannot keep the unreadable save file aside: " + s.error());
  if (auto s = storage->files().WriteAllBytes(FileName, *bytes); !s) return Failed(log, s.error());
  log.Info("Saved");
  return Status::Ok();
}

std::optional<std::string> SaveManager::ReadSaveText(Engine& engine) {
  auto* storage = Storage(engine);
  if (!storage) return std::nullopt;
  auto bytes = storage->files().ReadAllBytes(FileName);
  if (!bytes) {
    engine.log().Error("Error: " + bytes.error());
    return std::nullopt;
  }
  auto key = SaveKey(*storage);
  if (!key) {
    engine.log().Error("Error: " + key.error());
    return std::nullopt;
  }
  return Rijndael(storage->buildSettings(), engine.log()).Decrypt(bytes.value(), key.value());
}

// The string from ReadSaveText is a temporary that lives until this statement ends, long enough
// for the view passed on.
Status SaveManager::LoadPlayerData(Engine& engine) { return SetPlayerDataFromJson(ReadSaveText(engine)); }

Status SaveManager::SetPlayerDataFromJson(std::optional<std::string_view> json) {
  PlayerData* record = PlayerData::Instance.get();
  if (!record) return Status::Fail("no running player record");
  return MergeInto(*record, json);
}

Status SaveManager::MergeInto(PlayerData& record, std::optional<std::string_view> json) {
  // A failed ReadSaveText arrives here as none, its cause already logged.
  if (!json || json->empty()) return Status::Fail("player snapshot: no text");
  auto loaded = PlayerDatabase::FromJson(*json);
  if (!loaded) return Status::Fail(loaded.error());
  // A named list lets worlds refer to one list or the other without a copy; both live until the
  // return.
  const std::vector<WorldData> noWorlds;
  const std::vector<WorldData>& worlds = loaded->worldsData ? *loaded->worldsData : noWorlds;

  // Nothing below can fail, so the record changes only once the whole text has been accepted.
  record.barrier = std::max(record.barrier, loaded->barrier);
  record.heart = std::max(record.heart, loaded->heart);
  // Built apart because record.worldsData is still needed by the second loop. Loaded worlds come
  // first: a record with a, b and a loaded b, c give b, c, a.
  std::vector<WorldData> merged;
  merged.reserve(worlds.size() + record.worldsData.size());
  std::unordered_set<std::string> loadedIds;
  for (const WorldData& w : worlds) {
    loadedIds.insert(w.worldID);
    if (WorldData* mine = record.FetchWorldDataByID(w.worldID)) {
      // The two fields are raised independently: 40 and 10 here against a loaded 70 and 5 give 70
      // and 10.
      if (w.progress > mine->progress) mine->progress = w.progress;
      if (w.lightEssence > mine->lightEssence) mine->lightEssence = w.lightEssence;
      merged.emplace_back(mine->worldID, mine->progress, mine->lightEssence);
    } else {
      merged.emplace_back(w.worldID, w.progress, w.lightEssence);
    }
  }
  // Worlds the loaded copy lacks keep their bests: an older copy never removes a world.
  for (const WorldData& mine : record.worldsData)
    if (!loadedIds.count(mine.worldID)) merged.push_back(mine);
  record.worldsData = std::move(merged);
  return Status::Ok();
}

}  // namespace orv
