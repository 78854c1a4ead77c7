/*
 * Loads the ordered level list and answers which level comes next and whether it is open. Start
 * fills the list and publishes Instance, so the other methods need it to have run first. The
 * unlock check takes its essence total from the running PlayerData.
 */
#include "game/data/level_list.h"

#include "game/data/player_data.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"

namespace orv {

Ref<LevelList> LevelList::Instance;

namespace {
// The file's one field, read with the scene data's own codec.
struct Catalogue {
  std::vector<LevelData> levels;
  static void Describe(FieldSet<Catalogue>& f) { f.Field("levels", &Catalogue::levels); }
};
}  // namespace

Result<std::vector<LevelData>> ReadLevelCatalogue(AssetCache& assets) {
  using R = Result<std::vector<LevelData>>;
  auto doc = assets.ReadJson(LevelList::kFile);
  if (!doc.ok()) return R::Fail(doc.error());
  Catalogue catalogue;
  FieldReadContext context;
  std::string error;
  if (!FieldCodec<Catalogue>::Read(*doc.value(), catalogue, context, error))
    return R::Fail(std::string(LevelList::kFile) + ": " + error);
  // An empty list is refused here, so a successful read yields at least one level.
  if (catalogue.levels.empty()) return R::Fail(std::string(LevelList::kFile) + ": levels: expected at least one level");
  return R::Ok(std::move(catalogue.levels));
}

void LevelList::Start() {
  if (levels.empty()) {
    auto read = ReadLevelCatalogue(engine().assets());
    if (read.ok()) {
      levels = std::move(read).value();
    } else {
      log().Error("LevelList: " + read.error() + "; no level follows this one");
    }
  }
  Instance.Reset(this);
}

int LevelList::FetchCurrentLevelById(const std::string& id) const {
  for (size_t i = 0; i < levels.size(); ++i)
    if (levels[i].levelId == id) return static_cast<int>(i);
  return 0;
}

bool LevelList::CheckLimitLevel(int id) const {
  const int total = PlayerData::Instance ? PlayerData::Instance->GetAllLightEssense() : 0;
  if (id < 0) return false;
  // Both sides are signed 64-bit: an empty list gives -1 instead of wrapping round, and id is
  // refused. With three levels, id 2 stops here, while id 1 goes on to compare against levels[2].
  if (static_cast<long long>(id) >= static_cast<long long>(levels.size()) - 1) return false;
  return total >= levels[static_cast<size_t>(id) + 1].requireLightEssence;
}

void LevelList::LoadNextLevel(int id) {
  // Widened before adding, so the largest int cannot overflow. The unlock rule is not checked
  // here.
  const long long next = static_cast<long long>(id) + 1;
  if (next < 0 || next >= static_cast<long long>(levels.size())) return;
  engine().sceneManager().LoadScene(levels[static_cast<size_t>(next)].levelSceneName);
}

}  // namespace orv
