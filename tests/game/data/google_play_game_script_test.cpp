// The games-service adapter over the local service: the cloud copy is read and merged before any write,
// each save after that commits once with "Saved at …", the read-open/write-open race, sign-in failing,
// ASCII both ways, and the reports reaching the service's screens.
#include "game/data/google_play_game_script.h"

#include <gtest/gtest.h>

#include "data_fixture.h"
#include "game/data/gpgs_ids.h"
#include "platform/services/games_service_screen.h"
#include "platform/services/games_service_system.h"
#include "platform/services/register_services.h"
#include "platform/services/saved_game_record.h"
#include "platform/storage/cipher.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace orv::test {
namespace {

// Barrier 7 is the telltale value: a fresh record starts at 0, so a record that shows 7 can only
// have taken it from the seeded cloud copy.
constexpr const char* kCloudText = R"({"barrier":7,"heart":1,"worldsData":[{"worldID":"forest","progress":50,"lightEssence":3}]})";

// Adds the games service and its screens to the engine and storage that DataTest has already set
// up. Tests work from both ends: they drive the record and the adapter, then read the cloud record
// and the local save file to see what was written.
class GooglePlayGameScriptTest : public DataTest {
 protected:
  // The base constructor has attached the storage by now. The settings and templates are copied
  // under the same relative paths before the UI and the services are registered, and system_ is
  // fetched last because it exists only after registration.
  GooglePlayGameScriptTest() {
    for (const char* file : {"settings/games_service.json", "settings/store.json",
                             "Resources/Prefabs/Services/GamesServiceScreen.json",
                             "Resources/Prefabs/Services/GamesServiceRow.json"})
      assets_.Write(file, ReadFile(std::filesystem::path(ORVALEN_SOURCE_DIR) / "assets" / file));
    RegisterUI(*engine_);  // the service's screens are built from UI templates
    auto registered = RegisterServices(*engine_);
    EXPECT_TRUE(registered.ok()) << registered.error();
    system_ = engine_->GetSystem<GamesServiceSystem>();
  }

  LocalGamesService& games() { return *system_->local(); }
  FileStorage& files() { return storage_->files(); }

  // The record and the adapter, started in that order in the same frame, as a start scene does.
  GooglePlayGameScript& Start() {
    // The tests depend on this creation order: the record is there with its save file before the
    // adapter starts to ask the service for anything.
    record_ = &engine_->CreateObject("PlayerData").AddComponent<PlayerData>();
    adapter_ = &engine_->CreateObject("GooglePlayGameScript").AddComponent<GooglePlayGameScript>();
    // The lambda reads now_ on each call, so AdvanceClock takes effect without setting the clock
    // again. It is installed before the first frame, so that no description can use the real time.
    adapter_->clock = [this] { return now_; };
    Frames(1);
    return *adapter_;
  }
  // Runs frames until no request is pending. An answer may ask for the next request (read-open,
  // read, then the write-open of the merge's save), so the loop watches the count instead of
  // running a fixed number of frames. The limit of 200 turns a request that never answers into a
  // failure instead of a hang.
  void Settle() {
    for (int i = 0; i < 200 && games().pendingCount() > 0; ++i) Frames(1);
    ASSERT_EQ(games().pendingCount(), 0u);
  }
  // The cloud copy as another device left it.
  void SeedCloud(const std::string& text) {
    // Writes the record's file directly, past the service, so tests call it before Start() for the
    // first read-open to find it. Version 1 is the baseline: each later commit raises it by one.
    SavedGameRecord r;
    r.version = 1;
    r.current.data = ToBytes(text);
    r.current.description = "seeded";
    r.current.sequence = 1;
    ASSERT_TRUE(files().WriteAllText(SavedGameFile("Orvalen").value(), r.ToJson()).ok());
  }
  // A record that does not read fails the test but still gives back an empty one, so the caller's
  // other comparisons run and report too.
  SavedGameRecord Cloud() {
    auto r = games().ReadRecord("Orvalen");
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? r.value() : SavedGameRecord{};
  }
  // The fallback text keeps an undecryptable save from stopping the test and shows up plainly in
  // the failed comparison.
  std::string LocalText() { return SaveManager::ReadSaveText(*engine_).value_or("<does not decrypt>"); }
  // Only the seconds grow and nothing is carried into the minutes here, so the total has to stay
  // below 60: three steps of 9 from 21:33:00 reach 21:33:27.
  void AdvanceClock(int seconds) {
    now_ = LocalDateTime::FromParts(now_.Year(), now_.Month(), now_.Day(), now_.Hour(), now_.Minute(),
                                    now_.Second() + seconds)
               .value();
  }

  GamesServiceSystem* system_ = nullptr;
  PlayerData* record_ = nullptr;
  GooglePlayGameScript* adapter_ = nullptr;
  LocalDateTime now_ = LocalDateTime::FromParts(2026, 12, 22, 21, 33, 0).value();
};

TEST_F(GooglePlayGameScriptTest, AfterTheCloudCopyIsMergedEachSaveCommitsOnceWithSavedAt) {
  SeedCloud(kCloudText);
  GooglePlayGameScript& adapter = Start();
  Settle();
  ASSERT_TRUE(adapter.isCloudLoaded);
  EXPECT_EQ(record_->barrier, 7);
  ASSERT_NE(record_->FetchWorldDataByID("forest"), nullptr);
  EXPECT_EQ(record_->FetchWorldDataByID("forest")->progress, 50);
  // The seed was version 1, so 2 means exactly one commit came out of the merge.
  EXPECT_EQ(Cloud().version, 2) << "the merged record is saved, and that save commits once";
  EXPECT_EQ(ToText(Cloud().current.data), LocalText());
  EXPECT_EQ(GooglePlayGameScript::Instance.get(), &adapter);

  for (int save = 1; save <= 3; ++save) {
    SCOPED_TRACE(save);
    // Moves the clock before each save so that every description differs (9, 18, then 27 seconds);
    // one left over from the save before would not match.
    AdvanceClock(9);
    record_->heart = save;
    ASSERT_TRUE(record_->SaveData().ok());
    Settle();
    const SavedGameRecord cloud = Cloud();
    EXPECT_EQ(cloud.version, 2 + save) << "one commit per save";
    EXPECT_EQ(cloud.current.description, "Saved at " + now_.ToString());
    EXPECT_EQ(ToText(cloud.current.data), LocalText()) << "the local file's text, as it decrypts";
    EXPECT_NE(ToText(cloud.current.data).find("\"heart\":" + std::to_string(save)), std::string::npos);
  }
  // The loop compares with ToString() itself; this literal pins the format as well, with 21:33
  // written as 9:33 PM.
  EXPECT_EQ(Cloud().current.description, "Saved at 12/22/2026 9:33:27 PM");
}

// One way for a run to start without a merge. cloudText is used only when hasCloud is set.
struct NoMergeCase {
  const char* name;
  bool hasCloud;
  const char* cloudText;
  bool isOfflineAtStart;
};

// GoogleTest finds this by the argument's type, so it has to stay in the struct's namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const NoMergeCase& c, std::ostream* os) { *os << c.name; }

class CloudNotReadTest : public GooglePlayGameScriptTest, public ::testing::WithParamInterface<NoMergeCase> {};

TEST_P(CloudNotReadTest, SavesStayLocalUntilACloudCopyHasBeenMerged) {
  const NoMergeCase& c = GetParam();
  if (c.hasCloud) SeedCloud(c.cloudText);
  // Set before Start(), so that the adapter's first requests already meet an offline service.
  games().settings().isOffline = c.isOfflineAtStart;
  GooglePlayGameScript& adapter = Start();
  Settle();
  // Online again before the saves, so being offline cannot be the reason that they do not reach
  // the cloud.
  games().settings().isOffline = false;
  for (int save = 0; save < 2; ++save) {
    // Saves barrier 3, then 4; the check below looks for the last one in the local file.
    record_->barrier = 3 + save;
    ASSERT_TRUE(record_->SaveData().ok());
    Settle();
  }
  EXPECT_FALSE(adapter.isCloudLoaded);
  EXPECT_NE(LocalText().find("\"barrier\":4"), std::string::npos) << "the local file is saved";
  if (c.hasCloud) {
    EXPECT_EQ(Cloud().version, 1);
    EXPECT_EQ(ToText(Cloud().current.data), c.cloudText) << "the cloud copy is untouched";
  } else {
    EXPECT_FALSE(files().Exists("games/saved/Orvalen.json"));
  }
}

// GoogleTest builds the test names from these strings, so each must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloudNotReadTest,
    ::testing::Values(NoMergeCase{"read_open_failed_offline", true, kCloudText, true},
                      NoMergeCase{"offline_no_cloud", false, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GooglePlayGameScriptTest, AWriteOpenAskedWhileTheReadOpenIsUnderWayNoLongerSkipsTheRead) {
  SeedCloud(kCloudText);
  // Each answer now takes three frames, which leaves room to save while the read-open is still
  // pending.
  games().settings().delayFrames = 3;
  GooglePlayGameScript& adapter = Start();
  // Stops at the first signed-in frame; running on would let the read-open answer and close the
  // gap this test needs.
  for (int i = 0; i < 20 && !games().IsAuthenticated(); ++i) Frames(1);
  ASSERT_TRUE(games().IsAuthenticated());
  ASSERT_EQ(games().pendingCount(), 1u) << "the read-open of the sign-in is under way";

  ASSERT_TRUE(record_->SaveData().ok());  // asks for a write-open before the read-open answered
  EXPECT_EQ(games().pendingCount(), 2u);
  // The flag already says saving while the read-open has yet to answer, so that answer cannot be
  // handled by looking at this flag: the cloud copy would then go unread.
  EXPECT_TRUE(adapter.isSaving) << "the latest mode";
  Settle();

  EXPECT_TRUE(adapter.isCloudLoaded) << "the read-open still read and merged the cloud copy";
  EXPECT_EQ(record_->barrier, 7);
  EXPECT_EQ(Cloud().version, 2) << "the write-open answered before the merge and wrote nothing; the merge's save did";
  EXPECT_NE(ToText(Cloud().current.data).find("\"barrier\":7"), std::string::npos) << "with the merged values";
}

// The race that lost progress: a save asked after the read-open answered but before its read merged.
// Its write-open answers after the merge; what it commits must already hold the merge.
TEST_F(GooglePlayGameScriptTest, ASaveBetweenTheReadOpenAndTheMergeNeverCommitsStaleData) {
  // The record starts with heart 0, so a commit of data from before the merge would show as the
  // cloud's 5 dropping to 0.
  SeedCloud(R"({"barrier":0,"heart":5,"worldsData":[]})");
  games().settings().delayFrames = 3;
  Start();
  // Signed in after 3 frames, the read-open answers 3 frames later and asks for the read, which answers
  // 3 frames after that: 8 frames in, the read is the one request under way.
  Frames(8);
  // These three checks prove the save below falls in the gap: signed in, one request pending and
  // nothing merged yet. If the number of frames per step changes, they fail here instead of
  // letting the test pass without the race.
  ASSERT_TRUE(games().IsAuthenticated());
  ASSERT_EQ(games().pendingCount(), 1u);
  ASSERT_FALSE(adapter_->isCloudLoaded);
  ASSERT_TRUE(record_->SaveData().ok());  // the local file now holds no hearts
  Settle();
  ASSERT_TRUE(adapter_->isCloudLoaded);
  EXPECT_EQ(record_->heart, 5);
  EXPECT_NE(ToText(Cloud().current.data).find("\"heart\":5"), std::string::npos)
      << "the cloud kept its hearts: " << ToText(Cloud().current.data);
  EXPECT_NE(LocalText().find("\"heart\":5"), std::string::npos) << "and the local file holds the merge";
}

// Damage at one of two levels: the record file itself, or the player data inside a record that
// reads well. The text is written and compared as a C string, so it cannot contain a zero byte.
struct DamagedCloudCase {
  const char* name;
  bool isRecordFileDamaged;  // the saved game's own file, else the data inside a good one
  const char* text;
};

void PrintTo(const DamagedCloudCase& c, std::ostream* os) { *os << c.name; }

class DamagedCloudTest : public GooglePlayGameScriptTest, public ::testing::WithParamInterface<DamagedCloudCase> {};

// One damaged cloud copy used to stop mirroring for good; it is kept aside and the next save writes a
// good one.
TEST_P(DamagedCloudTest, IsKeptAsideAndTheNextSaveWritesAGoodOne) {
  const DamagedCloudCase& c = GetParam();
  const std::string file = SavedGameFile("Orvalen").value();
  if (c.isRecordFileDamaged)
    ASSERT_TRUE(files().WriteAllText(file, c.text).ok());
  else
    SeedCloud(c.text);
  GooglePlayGameScript& adapter = Start();
  Settle();
  // Nothing could be merged, yet the copy counts as read; otherwise later saves would stay local
  // for good.
  EXPECT_TRUE(adapter.isCloudLoaded);
  // The two levels are kept in different places: a bad record file beside itself under
  // games/saved/, bad data at the top of the data folder.
  const std::string aside = c.isRecordFileDamaged ? file + ".unreadable" : "Orvalen.cloud.unreadable";
  ASSERT_TRUE(files().Exists(aside)) << aside;
  EXPECT_EQ(ToText(files().ReadAllBytes(aside).value()), c.text) << "kept as it was";

  record_->barrier = 4;
  ASSERT_TRUE(record_->SaveData().ok());
  Settle();
  EXPECT_EQ(ToText(Cloud().current.data), LocalText());
  EXPECT_NE(LocalText().find("\"barrier\":4"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCloudTest,
    ::testing::Values(DamagedCloudCase{"empty_file", true, ""},
                      DamagedCloudCase{"truncated_file", true, R"({"version": 3, "current": {"data": "eyJi)"},
                      DamagedCloudCase{"random_file", true, "\x93\x11garbage\x7f"},
                      DamagedCloudCase{"data_not_a_record", false, "not a record"},
                      DamagedCloudCase{"data_of_wrong_shape", false, R"({"barrier":"7","heart":1,"worldsData":[]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GooglePlayGameScriptTest, SignInFailingLeavesSavingLocalOnly) {
  ASSERT_TRUE(ConfigureGamesService(*system_, "signin", "fail").ok());
  GooglePlayGameScript& adapter = Start();
  Settle();
  EXPECT_FALSE(games().IsAuthenticated());
  EXPECT_TRUE(log().Contains("Games service: sign-in failed"));

  ASSERT_TRUE(record_->SaveData().ok());
  EXPECT_EQ(games().pendingCount(), 0u) << "nothing is asked of the service while signed out";
  // The 39 characters of kEmptyText, padded to three cipher blocks of 16 bytes.
  EXPECT_EQ(SaveBytes().size(), 48u);
  EXPECT_EQ(LocalText(), kEmptyText);
  EXPECT_FALSE(files().Exists("games/saved/Orvalen.json"));
  EXPECT_FALSE(adapter.isCloudLoaded);

  // The menu signs in again when the player asks for a screen; the run then reads the cloud.
  ASSERT_TRUE(ConfigureGamesService(*system_, "signin", "ok").ok());
  adapter.SignIn();
  Settle();
  EXPECT_TRUE(adapter.isCloudLoaded);
}

TEST_F(GooglePlayGameScriptTest, AnEmptyCloudCopyCountsAsReadSoANewPlayersCopyGetsWritten) {
  GooglePlayGameScript& adapter = Start();
  Settle();
  EXPECT_TRUE(adapter.isCloudLoaded);
  EXPECT_TRUE(log().Contains("Cloud save is empty"));
  record_->worldsData.push_back({"forest", 100, 10});
  ASSERT_TRUE(record_->SaveData().ok());
  Settle();
  // One save, one commit: had reading the empty copy led to a commit of its own, this would be 2.
  EXPECT_EQ(Cloud().version, 1);
  EXPECT_EQ(ToText(Cloud().current.data), LocalText());
}

TEST_F(GooglePlayGameScriptTest, TheCloudCopyIsAsciiBothWays) {
  // Escapes are not processed inside a raw string, so the byte above 127 stands in an ordinary
  // literal between two raw ones.
  SeedCloud(R"({"barrier":0,"heart":0,"worldsData":[{"worldID":"for)" "\xE9" R"(t","progress":1,"lightEssence":1}]})");
  Start();
  Settle();
  ASSERT_EQ(record_->worldsData.size(), 1u);
  EXPECT_EQ(record_->worldsData[0].worldID, "for?t");
  record_->worldsData.push_back({"for\xC3\xAAt", 2, 2});  // UTF-8: two bytes
  ASSERT_TRUE(record_->SaveData().ok());
  Settle();
  const std::string cloud = ToText(Cloud().current.data);
  // The replacement goes byte by byte: the two bytes of the one letter become two question marks.
  EXPECT_NE(cloud.find("\"for??t\""), std::string::npos) << cloud;
  // The unsigned parameter matters: where char is signed, a byte above 127 would be negative and
  // pass the comparison.
  EXPECT_TRUE(std::all_of(cloud.begin(), cloud.end(), [](unsigned char ch) { return ch < 128; }));
}

TEST_F(GooglePlayGameScriptTest, ReportsReachTheServiceAndShowOnItsAchievementsScreen) {
  Start();
  Settle();
  GooglePlayGameScript::UnlockAchievement(GPGSIds::achievement_forest);
  GooglePlayGameScript::IncrementAchievement(GPGSIds::achievement_dont_give_up, 1);
  GooglePlayGameScript::IncrementAchievement(GPGSIds::achievement_dont_give_up, 1);
  record_->worldsData = {{"forest", 100, 10}, {"raincity", 40, 4}};
  // The score is the light essence summed over the worlds, here 10 + 4 = 14.
  record_->UpdateLightEssencesLeaderboard();  // through the record's games-service seam
  Settle();
  EXPECT_EQ(games().BestScore(GPGSIds::leaderboard_light_essences), 14);
  EXPECT_EQ(GooglePlayGameScript::GetUserID(), LocalGamesService::UserId);

  // Cleared so that the first line read below is the one logged by showing the screen.
  log().Clear();
  GooglePlayGameScript::ShowAchievementsUI();
  EXPECT_EQ(log().Lines().at(0), "show");
  GameObject* screen = engine_->Find(GamesServiceScreen::AchievementsName);
  ASSERT_NE(screen, nullptr);
  auto state = [&](const char* id) {
    GameObject* row = engine_->Find(id);
    if (row)
      for (Transform* part : row->transform().children())
        if (part->gameObject().name() == "State") return part->gameObject().GetComponent<Text>()->text;
    return std::string("<none>");
  };
  EXPECT_EQ(state(GPGSIds::achievement_forest), "Unlocked");
  EXPECT_EQ(state(GPGSIds::achievement_dont_give_up), "2 of 10 steps");
  EXPECT_EQ(state(GPGSIds::achievement_library), "Locked");

  engine_->Find(GamesServiceScreen::CloseButtonName)->GetComponent<Button>()->Click();
  Frames(1);
  EXPECT_EQ(engine_->Find(GamesServiceScreen::AchievementsName), nullptr);

  GooglePlayGameScript::ShowLeaderboardsUI();
  EXPECT_NE(engine_->Find(GamesServiceScreen::LeaderboardsName), nullptr);
}

TEST_F(GooglePlayGameScriptTest, TheIdentifiersAreTheOnesTheServiceLists) {
  const GamesCatalogue& catalogue = games().catalogue();
  // Equal counts together with every identifier being found mean that neither list has an entry
  // the other lacks, as long as no identifier is repeated.
  EXPECT_EQ(catalogue.achievements.size() + catalogue.leaderboards.size(), std::size(GPGSIds::All));
  for (const char* id : GPGSIds::All)
    EXPECT_TRUE(catalogue.FindAchievement(id) || catalogue.FindLeaderboard(id)) << id;
  EXPECT_NE(catalogue.FindLeaderboard(GPGSIds::leaderboard_light_essences), nullptr);
  // The four counted per death are the incremental ones.
  std::set<std::string> incremental;
  for (const auto& a : catalogue.achievements)
    if (a.isIncremental()) incremental.insert(a.id);
  // Compared as sets, so the order of the catalogue does not matter, while an extra or a missing
  // incremental achievement fails.
  EXPECT_EQ(incremental, (std::set<std::string>{GPGSIds::achievement_shadow_slayer, GPGSIds::achievement_shadow_slaughter,
                                                GPGSIds::achievement_dont_give_up, GPGSIds::achievement_dead_addict}));
}

TEST_F(GooglePlayGameScriptTest, AnAdapterGoneBeforeItsAnswersArriveIsLeftAlone) {
  SeedCloud(kCloudText);
  Start();
  // Destroyed while its requests are under way, so their answers arrive with no adapter left.
  // adapter_ must not be used after this.
  engine_->Destroy(&adapter_->gameObject());
  Settle();
  // The seeded copy holds 7, so a late answer that still merged would show here.
  EXPECT_EQ(record_->barrier, 0) << "nobody merged";
  EXPECT_FALSE(GooglePlayGameScript::Instance);
  // Class-wide operations with no adapter do nothing.
  GooglePlayGameScript::UnlockAchievement(GPGSIds::achievement_forest);
  GooglePlayGameScript::ShowAchievementsUI();
  // With no adapter, the two calls above have put no request to the service.
  EXPECT_EQ(games().pendingCount(), 0u);
  EXPECT_EQ(GooglePlayGameScript::GetUserID(), "");
}

}  // namespace
}  // namespace orv::test
