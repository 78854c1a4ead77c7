// libFuzzer target: the snapshot reader and the decrypt-and-merge path of the save file. Checks that
// nothing crashes or hangs, that refused input leaves the record exactly as it was, that accepted input
// round-trips through the writer, and that a merge never lowers a value.
//
// The first byte picks the path: the rest is merged as text, decrypted as a save file and merged, or
// encrypted first (so that most inputs reach the merge through the cipher) and then decrypted and merged.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/data/player_data.h"
#include "game/data/player_database.h"
#include "game/data/register_data.h"
#include "game/data/rijndael.h"
#include "game/data/save_manager.h"
#include "platform/scene/engine.h"
#include "platform/storage/build_settings.h"
#include "platform/storage/cipher.h"

namespace {

struct World {
  orv::Engine engine{orv::EngineOptions{.assetsRoot = "assets", .seed = 1, .echoLog = false}};
  orv::PlayerData* record = nullptr;
  std::unique_ptr<orv::BuildSettings> settings;
  std::string key;
  orv::Bytes keyBytes, ivBytes;

  World() {
    orv::RegisterData(engine.registry());
    record = &engine.CreateObject("PlayerData").AddComponent<orv::PlayerData>();
    auto loaded = orv::BuildSettings::Load(std::filesystem::path(ORVALEN_SOURCE_DIR) / "assets/settings/build.json");
    if (!loaded) std::abort();
    settings = std::make_unique<orv::BuildSettings>(std::move(loaded).value());
    keyBytes = settings->GetAsciiBytes("saveKey", 32).value();
    ivBytes = settings->GetAsciiBytes("saveIv", 16).value();
    key = orv::ToText(keyBytes);
  }
  void Reset() {
    record->barrier = 5;
    record->heart = -3;
    record->worldsData = {{"forest", 40, 8}, {"library", 100, 2}};
  }
};

World& TheWorld() {
  static World* world = new World();  // kept for the life of the process
  return *world;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  World& w = TheWorld();
  w.Reset();
  const std::vector<orv::WorldData> before = w.record->worldsData;
  const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);

  // The reader on its own: what it accepts, the writer must give back and the reader must read again.
  auto parsed = orv::PlayerDatabase::FromJson(body);
  if (parsed) {
    auto again = orv::PlayerDatabase::FromJson(parsed->ToJson());
    Check(again.ok() && again.value() == parsed.value());
  }

  std::optional<std::string> text;
  orv::Rijndael cipher(*w.settings, w.engine.log());
  switch (data[0] % 3) {
    case 0:
      text = std::string(body);
      break;
    case 1:
      text = cipher.Decrypt(orv::ToBytes(body), w.key);
      break;
    default: {
      auto bytes = orv::Cipher::Encrypt(orv::ToBytes(body), w.keyBytes, w.ivBytes);
      Check(bytes.ok());
      text = cipher.Decrypt(bytes.value(), w.key);
      // What was encrypted comes back, less a leading byte-order mark.
      const bool bom = body.substr(0, 3) == "\xEF\xBB\xBF";
      Check(text.has_value() && *text == (bom ? body.substr(3) : body));
    }
  }
  std::optional<std::string_view> view;
  if (text) view = *text;
  const bool merged = orv::SaveManager::MergeInto(*w.record, view).ok();
  if (!merged) {
    Check(w.record->barrier == 5 && w.record->heart == -3 && w.record->worldsData == before);
  } else {
    Check(w.record->barrier >= 5 && w.record->heart >= -3);
    for (const auto& mine : before) {
      const orv::WorldData* now = w.record->FetchWorldDataByID(mine.worldID);
      Check(now && now->progress >= mine.progress && now->lightEssence >= mine.lightEssence);
    }
  }
  w.engine.log().Clear();
  return 0;
}
