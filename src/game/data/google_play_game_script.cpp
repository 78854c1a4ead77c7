#include "game/data/google_play_game_script.h"

#include "game/data/gpgs_ids.h"
#include "game/data/player_data.h"
#include "game/data/save_manager.h"
#include "platform/scene/engine.h"
#include "platform/services/games_service_system.h"
#include "platform/storage/storage_service.h"

namespace orv {

Ref<GooglePlayGameScript> GooglePlayGameScript::Instance;

namespace {

// The cloud copy is ASCII: a character outside it becomes "?" both ways.
Bytes ToAscii(const std::string& text) {
  Bytes out;
  out.reserve(text.size());
  for (unsigned char c : text) out.push_back(c < 128 ? c : '?');
  return out;
}

std::string FromAscii(const Bytes& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::uint8_t b : bytes) out.push_back(b < 128 ? static_cast<char>(b) : '?');
  return out;
}

GamesService* ServiceOf(Engine& engine) {
  auto* system = engine.GetSystem<GamesServiceSystem>();
  return system ? &system->service() : nullptr;
}

}  // namespace

GamesService* GooglePlayGameScript::Service() const { return ServiceOf(engine()); }

std::string GooglePlayGameScript::CloudSaveName() const {
  if (auto* storage = engine().GetSystem<StorageService>())
    if (auto name = storage->buildSettings().GetString("cloudSaveName")) return name.value();
  return DefaultCloudSaveName;
}

void GooglePlayGameScript::Start() {
  Instance.Reset(this);
  // One adapter serves the whole run: it lives in the start scene, which is loaded once, and stays.
  if (!gameObject().transform().parent()) engine().DontDestroyOnLoad(gameObject());
  // Our service needs no configuration step: saved games are always on.
  GamesService* service = Service();
  if (!service) {
    log().Warning("GooglePlayGameScript: no games service; the record stays local");
    return;
  }
  if (service->IsAuthenticated())
    OpenSave(false);
  else
    SignIn();
}

void GooglePlayGameScript::SignIn() {
  if (GamesService* service = Service())
    service->Authenticate([self = Ref<GooglePlayGameScript>(this)](bool) {
      if (auto* s = self.get()) s->OpenSave(false);
    });
}

void GooglePlayGameScript::SignOut() {
  if (GamesService* service = Service()) service->SignOut();
}

void GooglePlayGameScript::OpenSave(bool saving) {
  GamesService* service = Service();
  if (!service || !service->IsAuthenticated()) return;
  isSaving = saving;
  service->OpenSavedGame(CloudSaveName(), ConflictResolution::LongestPlaytime,
                         [self = Ref<GooglePlayGameScript>(this), saving](GamesStatus status, const SavedGameMetadata& meta) {
                           if (auto* s = self.get()) s->SaveGameOpened(status, meta, saving);
                         });
}

void GooglePlayGameScript::SaveGameOpened(GamesStatus status, const SavedGameMetadata& meta, bool saving) {
  GamesService* service = Service();
  if (status != GamesStatus::Success || !service) return;
  if (!saving) {
    service->ReadSavedGame(meta, [self = Ref<GooglePlayGameScript>(this)](GamesStatus st, const Bytes& data) {
      if (auto* s = self.get()) s->SaveRead(st, data);
    });
    return;
  }
  // Never write before the cloud copy has been read in this run: it may hold progress not merged yet.
  if (!isCloudLoaded) return;
  const auto text = GetJsonSaveFile();
  if (!text) return;
  SavedGameUpdate update;
  update.description = "Saved at " + clock().ToString();
  service->CommitUpdate(meta, update, ToAscii(*text),
                        [self = Ref<GooglePlayGameScript>(this)](GamesStatus st, const SavedGameMetadata& m) {
                          if (auto* s = self.get()) s->SaveUpdate(st, m);
                        });
}

void GooglePlayGameScript::SaveRead(GamesStatus status, const Bytes& data) {
  if (status != GamesStatus::Success) return;
  if (data.empty()) {
    // Nothing was ever committed (a new player): there is nothing to merge and nothing a write could
    // lose, so later saves may create the cloud copy.
    log().Info("Cloud save is empty");
    isCloudLoaded = true;
    return;
  }
  if (auto merged = SaveManager::SetPlayerDataFromJson(FromAscii(data)); !merged) {
    // A copy we cannot read would otherwise block every commit of every run from now on. It is kept
    // aside in the data folder, as an unreadable save file is, and the next save writes a good one.
    KeepUnreadableCloudCopyAside(data, merged.error());
    isCloudLoaded = true;
    return;
  }
  isCloudLoaded = true;
  // The merged values live only in memory until the record is saved, and a write-open asked before the
  // merge commits the local file when it answers: save now, so whatever is committed holds the merge.
  if (PlayerData* record = PlayerData::Instance.get()) (void)record->SaveData();
}

void GooglePlayGameScript::KeepUnreadableCloudCopyAside(const Bytes& data, const std::string& why) {
  const std::string aside = CloudSaveName() + ".cloud.unreadable";
  auto* storage = engine().GetSystem<StorageService>();
  const Status kept = storage ? storage->files().WriteAllBytes(aside, data) : Status::Fail("no storage service");
  log().Warning("GooglePlayGameScript: the cloud save cannot be read (" + why + ")" +
                (kept ? "; kept aside as " + aside : "; could not keep it aside: " + kept.error()) +
                "; the next save replaces it");
}

std::optional<std::string> GooglePlayGameScript::GetJsonSaveFile() { return SaveManager::ReadSaveText(engine()); }

Status GooglePlayGameScript::LoadSaveString(const std::string& savejson) {
  return SaveManager::SetPlayerDataFromJson(savejson);
}

void GooglePlayGameScript::UnlockAchievement(const std::string& id) {
  if (auto* self = Instance.get())
    if (GamesService* service = self->Service()) service->ReportAchievementComplete(id);
}

void GooglePlayGameScript::IncrementAchievement(const std::string& id, int stepsToIncrement) {
  if (auto* self = Instance.get())
    if (GamesService* service = self->Service()) service->IncrementAchievement(id, stepsToIncrement);
}

void GooglePlayGameScript::AddScoreToLeaderboard(const std::string& leaderboardId, long long score) {
  if (auto* self = Instance.get())
    if (GamesService* service = self->Service()) service->ReportScore(leaderboardId, score);
}

void GooglePlayGameScript::AddScoreToLeaderboard(long long score) {
  AddScoreToLeaderboard(GPGSIds::leaderboard_light_essences, score);
}

void GooglePlayGameScript::ShowAchievementsUI() {
  auto* self = Instance.get();
  if (!self) return;
  self->log().Info("show");
  if (GamesService* service = self->Service()) service->ShowAchievementsUI();
}

void GooglePlayGameScript::ShowLeaderboardsUI() {
  if (auto* self = Instance.get())
    if (GamesService* service = self->Service()) service->ShowLeaderboardUI();
}

std::string GooglePlayGameScript::GetUserID() {
  auto* self = Instance.get();
  GamesService* service = self ? self->Service() : nullptr;
  return service ? service->GetUserId() : std::string();
}

void RegisterGooglePlayGameScript(TypeRegistry& registry) {
  registry.Register<GooglePlayGameScript>("GooglePlayGameScript")
      .State("isSaving", &GooglePlayGameScript::isSaving)
      .State("isCloudLoaded", &GooglePlayGameScript::isCloudLoaded)
      .Operation("SignIn", &GooglePlayGameScript::SignIn)
      .Operation("SignOut", &GooglePlayGameScript::SignOut)
      .Operation("OpenSave", &GooglePlayGameScript::OpenSave)
      .Operation("UnlockAchievement", &GooglePlayGameScript::UnlockAchievementOperation)
      .Operation("IncrementAchievement", &GooglePlayGameScript::IncrementAchievementOperation)
      .Operation("ShowAchievementsUI", &GooglePlayGameScript::ShowAchievementsUIOperation)
      .Operation("ShowLeaderboardsUI", &GooglePlayGameScript::ShowLeaderboardsUIOperation)
      .Operation("LoadSaveString", &GooglePlayGameScript::LoadSaveStringOperation);
}

}  // namespace orv
