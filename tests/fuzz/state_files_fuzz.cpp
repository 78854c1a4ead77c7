// libFuzzer target: the files the game reads back from its data folder other than the save file —
// preferences.json, the games service's state and saved-game records, the store's state. The first
// byte picks the file; the rest is its content. Checks that a refused file is kept aside unchanged
// before anything can replace it, and that what is accepted round-trips.
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "platform/core/log.h"
#include "platform/services/games_catalogue.h"
#include "platform/services/local_games_service.h"
#include "platform/services/local_store_service.h"
#include "platform/services/saved_game_record.h"
#include "platform/services/store_catalogue.h"
#include "platform/storage/file_storage.h"
#include "platform/storage/preferences.h"

namespace {

using orv::fuzz::Check;
namespace fs = std::filesystem;

// The aside copy, when there is one, holds exactly what the file held.
void CheckKeptAsideUnchanged(const fs::path& root, const std::string& name, std::string_view content) {
  const fs::path aside = root / (name + ".unreadable");
  if (fs::exists(aside)) Check(orv::fuzz::ReadWhole(aside) == content, "the aside copy differs from the file");
}

void Preferences(const fs::path& root, std::string_view content) {
  orv::FileStorage files(root);
  orv::fuzz::WriteWhole(root / "preferences.json", content);
  orv::Log log;
  log.SetEcho(false);
  orv::Preferences prefs(files, &log);
  CheckKeptAsideUnchanged(root, "preferences.json", content);
  if (!log.Lines().empty()) Check(fs::exists(root / "preferences.json.unreadable"), "a warned file was not kept aside");
  // What was accepted saves and reads back to the same file.
  Check(prefs.Save().ok(), "preferences did not save");
  const std::string first = orv::fuzz::ReadWhole(root / "preferences.json");
  orv::Preferences again(files, &log);
  Check(again.Save().ok(), "preferences did not save again");
  Check(orv::fuzz::ReadWhole(root / "preferences.json") == first, "preferences do not round-trip");
}

// A service reading its state file at construction: a refused file is kept aside (with a warning), an
// accepted one is left exactly as it was.
template <class Service, class Catalogue>
void ServiceState(const fs::path& root, const std::string& file, std::string_view content) {
  orv::FileStorage files(root);
  orv::fuzz::WriteWhole(root / file, content);
  orv::Log log;
  log.SetEcho(false);
  Service service(files, Catalogue{}, &log);
  CheckKeptAsideUnchanged(root, file, content);
  const bool warned = !log.Lines().empty();
  Check(warned == fs::exists(root / (file + ".unreadable")), "a warning without an aside copy, or the reverse");
  if (!warned) Check(orv::fuzz::ReadWhole(root / file) == content, "an accepted state file changed");
}

void SavedGame(std::string_view content) {
  auto record = orv::SavedGameRecord::FromJson(content, "fuzz.json");
  if (!record) return;
  const std::string text = record->ToJson();
  auto again = orv::SavedGameRecord::FromJson(text, "fuzz.json");
  Check(again.ok(), "a written record does not read back");
  Check(again->ToJson() == text, "a saved-game record does not round-trip");
  Check(again->version == record->version && again->current.data == record->current.data, "record fields changed");
  // Base64 both ways.
  auto decoded = orv::DecodeBase64(orv::EncodeBase64(record->current.data));
  Check(decoded.ok() && decoded.value() == record->current.data, "base64 does not round-trip");
  // Names: only plain ones become a file, and always below games/saved/.
  auto file = orv::SavedGameFile(content.substr(0, 120));
  if (file) Check(file->rfind("games/saved/", 0) == 0 && file->find("..") == std::string::npos, "a saved-game name left its folder");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view content = orv::fuzz::AsText(data + 1, size - 1);
  const fs::path& root = orv::fuzz::ScratchFolder();
  switch (data[0] % 4) {
    case 0: Preferences(root, content); break;
    case 1: ServiceState<orv::LocalGamesService, orv::GamesCatalogue>(root, orv::LocalGamesService::StateFile, content); break;
    case 2: ServiceState<orv::LocalStoreService, orv::StoreCatalogue>(root, orv::LocalStoreService::StateFile, content); break;
    default: SavedGame(content); break;
  }
  return 0;
}
