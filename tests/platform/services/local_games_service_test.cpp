// The local games service: sign-in, when completions arrive, saved games and their conflicts,
// achievements and leaderboards kept across a restart, failures that must not read as successes.
#include "platform/services/local_games_service.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/core/log.h"
#include "platform/storage/file_storage.h"
#include "services_fixture.h"

namespace orv::test {
namespace {

// Delivers until nothing is queued, with no engine frames (the service on its own).
void Drain(LocalGamesService& s) {
  // Each call to DeliverDue counts as one frame for the delays. The limit of 100 rounds ends the
  // loop even if completions keep queuing new requests, and a delay longer than that would leave
  // its completion undelivered.
  for (int i = 0; i < 100 && s.pendingCount() > 0; ++i) s.DeliverDue();
}

std::pair<GamesStatus, SavedGameMetadata> Open(LocalGamesService& s, std::string_view name) {
  // Starting from InternalError means that a completion that never comes cannot pass for a
  // success. The call counter adds that it must come exactly once, neither dropped nor repeated.
  std::pair<GamesStatus, SavedGameMetadata> out{GamesStatus::InternalError, {}};
  int calls = 0;
  s.OpenSavedGame(name, ConflictResolution::LongestPlaytime, [&](GamesStatus st, const SavedGameMetadata& m) {
    out = {st, m};
    ++calls;
  });
  // The callback writes to locals by reference, so the queue has to be drained before this
  // function returns.
  Drain(s);
  EXPECT_EQ(calls, 1);
  return out;
}

std::pair<GamesStatus, Bytes> Read(LocalGamesService& s, const SavedGameMetadata& m) {
  // As in Open, the starting value is a failure, so a read that is never answered shows up as
  // InternalError with no bytes.
  std::pair<GamesStatus, Bytes> out{GamesStatus::InternalError, {}};
  s.ReadSavedGame(m, [&](GamesStatus st, const Bytes& b) { out = {st, b}; });
  Drain(s);
  return out;
}

GamesStatus Commit(LocalGamesService& s, const SavedGameMetadata& m, const std::string& description, Bytes data,
                   std::chrono::milliseconds played = std::chrono::milliseconds(-1)) {
  GamesStatus out = GamesStatus::InternalError;
  SavedGameUpdate u;
  u.description = description;
  // The default of -1 means that no play time is given, and the field is then left unset. Zero is
  // a real play time and is passed on.
  if (played.count() >= 0) u.totalTimePlayed = played;
  s.CommitUpdate(m, u, std::move(data), [&](GamesStatus st, const SavedGameMetadata&) { out = st; });
  Drain(s);
  return out;
}

bool Reported(LocalGamesService& s, const std::function<void(GamesService::ReportCallback)>& ask) {
  // Three states in one number: -1 while no answer has come, 0 for a refusal and 1 for an
  // acceptance. Without the -1, a lost completion would look like an ordinary refusal, which many
  // tests expect.
  int answer = -1;
  ask([&](bool ok) { answer = ok; });
  Drain(s);
  EXPECT_NE(answer, -1) << "no completion";
  return answer == 1;
}

void SignInDirect(LocalGamesService& s) {
  // Signs in with an empty callback, so the result is read from IsAuthenticated once the queue is
  // empty.
  s.Authenticate({});
  Drain(s);
  ASSERT_TRUE(s.IsAuthenticated());
}

class LocalGamesServiceTest : public ServicesTest {
 protected:
  // The same data directory and settings, as the next run of the app would see them.
  std::unique_ptr<LocalGamesService> Restarted() {
    // The new service reads the saved state while it is constructed, but it is not signed in.
    // Tests can look at achievements and scores at once, and must call SignInDirect before they
    // make requests.
    return std::make_unique<LocalGamesService>(files(), games().catalogue(), &engine_->log());
  }
};

TEST_F(LocalGamesServiceTest, SignInAnswersAfterTheSetNumberOfFrames) {
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> settings;
    bool isSignedIn;
    // The answer comes one frame after the delay has run out: a delay of 0 gives 1, 4 gives 5 and
    // 10 gives 11. The default rows expect 2, which is a delay of one frame.
    int framesUntilAnswer;  // a request between frames counts as made in the next frame
  } cases[] = {
      {"default", {}, true, 2},
      {"fails", {{"signin", "fail"}}, false, 2},
      {"offline", {{"offline", "true"}}, false, 2},
      {"slow", {{"delay", "10"}}, true, 11},
      {"at the end of the next frame", {{"delay", "0"}}, true, 1},
      {"fails slowly", {{"signin", "fail"}, {"delay", "4"}}, false, 5},
      {"back to ok", {{"signin", "fail"}, {"signin", "ok"}}, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LocalGamesSettings& s = games().settings();
    // Back to the defaults first, since the settings of one row would otherwise leak into the
    // next. The pairs of a row are then applied in order, which is why "back to ok" ends with a
    // working sign-in.
    s = {};
    for (const auto& [setting, value] : c.settings) ASSERT_TRUE(ConfigureGamesService(*system_, setting, value).ok());
    // A row that succeeded leaves the service signed in; without this the failing rows could not
    // show that they end signed out.
    games().SignOut();
    std::vector<int> answers;  // the frame of each answer
    int frame = 0;
    games().Authenticate([&](bool ok) {
      // The loop below changes frame, and the callback holds it by reference, so the value stored
      // is the frame that was running when the answer came. It is 0 for as long as Authenticate
      // itself is running.
      answers.push_back(frame);
      EXPECT_EQ(ok, c.isSignedIn);
    });
    EXPECT_TRUE(answers.empty()) << "answered inside the call";
    // Three frames more than needed, so that a second answer would be seen and would break the
    // size check.
    for (frame = 1; frame <= c.framesUntilAnswer + 3; ++frame) Frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], c.framesUntilAnswer);
    EXPECT_EQ(games().IsAuthenticated(), c.isSignedIn);
    // The user identifier follows the sign-in state: it is empty again after a failed attempt.
    EXPECT_EQ(games().GetUserId(), c.isSignedIn ? LocalGamesService::UserId : "");
  }
}

// Records the order of Update calls and completions.
class FrameProbe : public Component {
 public:
  std::vector<std::string> events;
  GamesService* service = nullptr;
  int frame = 0;
  void Update() override {
    events.push_back("update " + std::to_string(++frame));
    // The sign-in is asked for in the first update only, so each probe makes one chain of two
    // requests: the sign-in, and the score asked for from its completion.
    if (frame == 1) {
      service->Authenticate([this](bool) {
        events.push_back("signed in");
        // Asked from a completion: belongs to the next frame, even with no delay.
        service->ReportScore("leaderboard_light_essences", 5, [this](bool) { events.push_back("score"); });
      });
    }
  }
};

TEST_F(LocalGamesServiceTest, CompletionsArriveOnlyBetweenFramesAfterTheDelay) {
  // With a delay of 2, a request made in update 1 is answered after update 3. The score is asked
  // for in that completion, so its count begins with update 4 and it arrives after update 6. With
  // no delay the same chain is answered after updates 1 and 2, never within the same pass.
  const struct {
    int delay;
    std::vector<std::string> expected;
  } cases[] = {
      {0, {"update 1", "signed in", "update 2", "score", "update 3", "update 4"}},
      {2, {"update 1", "update 2", "update 3", "signed in", "update 4", "update 5", "update 6", "score"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("delay " + std::to_string(c.delay));
    games().settings().delayFrames = c.delay;
    auto& probe = engine_->CreateObject("Probe").AddComponent<FrameProbe>();
    probe.service = &system_->service();
    // Two of the expected entries are completions and the rest are updates, one per frame. The
    // first row has 6 entries and runs 4 frames, the second has 8 and runs 6.
    Frames(static_cast<int>(c.expected.size()) - 2);
    EXPECT_EQ(probe.events, c.expected);
    // Both callbacks hold a pointer to the probe, so it may go only after they have run, which the
    // frames above allow for. It must be gone before the next row, or it would go on updating
    // beside the new probe.
    engine_->Destroy(&probe.gameObject());
    Frames(1);
    Settle();
  }
}

TEST_F(LocalGamesServiceTest, SavedGameRoundTripKeepsDataAndDescriptionAcrossARestart) {
  SignIn();
  auto [status, meta] = Open(games(), "Orvalen");
  ASSERT_EQ(status, GamesStatus::Success);
  // Opening a name that has no file succeeds with version 0 and no data; the first commit makes it
  // version 1, as checked after the restart.
  EXPECT_EQ(meta.version, 0) << "a new saved game";
  EXPECT_TRUE(meta.isOpen());
  EXPECT_TRUE(Read(games(), meta).second.empty());

  // The bytes 0 and 255 would be lost or changed if the data were handled as a C string or as
  // plain text on its way to the JSON file and back.
  const Bytes data{'{', 0, 255, 'x', '}'};
  ASSERT_EQ(Commit(games(), meta, "Saved at 12/22/2026 9:33:27 PM", data), GamesStatus::Success);
  EXPECT_TRUE(files().Exists("games/saved/Orvalen.json"));

  auto restarted = Restarted();
  // Sign-in does not carry over to the new service, and an open would be refused without it.
  SignInDirect(*restarted);
  auto [again, meta2] = Open(*restarted, "Orvalen");
  ASSERT_EQ(again, GamesStatus::Success);
  EXPECT_EQ(meta2.description, "Saved at 12/22/2026 9:33:27 PM");
  EXPECT_EQ(meta2.version, 1);
  auto [readStatus, readBack] = Read(*restarted, meta2);
  EXPECT_EQ(readStatus, GamesStatus::Success);
  // The length is compared along with the content, so data cut at the zero byte would fail here.
  EXPECT_EQ(readBack, data);
}

TEST_F(LocalGamesServiceTest, SavedGameRequestsRefuseWhatTheyCannotServe) {
  // Signed out.
  EXPECT_EQ(Open(games(), "Orvalen").first, GamesStatus::NotSignedIn);
  SignIn();
  // The names are refused because they are empty, start with a dot, hold a slash or a space, or
  // have 101 characters. The check after the loop takes exactly 100, which fixes the limit from
  // both sides.
  for (const std::string& bad : std::vector<std::string>{"", ".hidden", "../escape", "a/b", "sp ace", std::string(101, 'a')}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Open(games(), bad).first, GamesStatus::BadInput);
  }
  EXPECT_EQ(Open(games(), std::string(100, 'a')).first, GamesStatus::Success);

  auto [s, meta] = Open(games(), "Orvalen");
  ASSERT_EQ(s, GamesStatus::Success);
  // Three ways in which metadata can fail to match an open: a handle that was not given out, a
  // real handle under another name, and a default value that was never opened. Handle and name
  // must agree, so checking the handle alone would let the second one through.
  SavedGameMetadata never = meta;
  never.handle = 9999;
  SavedGameMetadata otherName = meta;
  otherName.name = "Other";
  EXPECT_EQ(Read(games(), never).first, GamesStatus::BadInput);
  EXPECT_EQ(Read(games(), otherName).first, GamesStatus::BadInput);
  EXPECT_EQ(Read(games(), SavedGameMetadata{}).first, GamesStatus::BadInput);

  ASSERT_EQ(Commit(games(), meta, "first", ToBytes("1")), GamesStatus::Success);
  // The first commit used up the handle in meta, so a second write needs a new open. The later
  // read still finds "1", which shows that the refused commit wrote nothing.
  EXPECT_EQ(Commit(games(), meta, "second", ToBytes("2")), GamesStatus::BadInput) << "a commit closes its open";

  games().settings().isOffline = true;
  EXPECT_EQ(Open(games(), "Orvalen").first, GamesStatus::Offline);
  games().settings().isOffline = false;
  // The service works again as soon as the setting is cleared, with no new sign-in.
  auto [s2, meta2] = Open(games(), "Orvalen");
  EXPECT_EQ(Read(games(), meta2).second, ToBytes("1"));
  EXPECT_EQ(meta2.description, "first");
}

TEST_F(LocalGamesServiceTest, AFailedCommitLeavesTheSavedGameAndItsOpen) {
  SignIn();
  auto [s, meta] = Open(games(), "Orvalen");
  ASSERT_EQ(Commit(games(), meta, "kept", ToBytes("old")), GamesStatus::Success);
  auto [s2, meta2] = Open(games(), "Orvalen");
  // The hook makes a write fail at the step for which it returns true. Failing at the rename tests
  // that the old file stays in place until the new one can take over completely.
  files().SetFaultHookForTesting([](FileStorage::WriteStep step) { return step == FileStorage::WriteStep::Rename; });
  EXPECT_EQ(Commit(games(), meta2, "lost", ToBytes("new")), GamesStatus::InternalError);
  // An empty hook turns the fault off. It has to go before the retry below, which must be able to
  // write.
  files().SetFaultHookForTesting({});
  auto record = games().ReadRecord("Orvalen");
  ASSERT_TRUE(record.ok()) << record.error();
  EXPECT_EQ(record->current.description, "kept");
  EXPECT_EQ(record->current.data, ToBytes("old"));
  // The same meta2 is used again: only a commit that succeeds closes its open, so the caller can
  // retry without opening the game anew.
  EXPECT_EQ(Commit(games(), meta2, "retried", ToBytes("new")), GamesStatus::Success) << "the open is still usable";
}

TEST_F(LocalGamesServiceTest, OpenSettlesConflictsByLongestPlayTime) {
  using ms = std::chrono::milliseconds;
  const struct {
    const char* name;
    long long current;
    // The label of each version follows its place in this list, so "other 1" is the second one
    // written. In the last row both others have 400, more than the current 100, and the later of
    // the two wins.
    std::vector<long long> others;  // other devices' versions, in the order written
    std::string winner;
  } cases[] = {
      {"another device played longer", 100, {200}, "other 0"},
      {"this device played longer", 300, {200}, "current"},
      {"a tie goes to the version written last", 100, {100}, "other 0"},
      {"the longest of several", 100, {50, 400, 200}, "other 1"},
      {"the first of two equal longest loses to the later", 100, {400, 400}, "other 1"},
  };
  SignIn();
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row has its own saved game, so the versions of one row cannot compete with those of
    // another.
    const std::string name = "Case" + std::to_string(n++);
    auto [s, meta] = Open(games(), name);
    ASSERT_EQ(Commit(games(), meta, "current", ToBytes("current"), ms(c.current)), GamesStatus::Success);
    for (size_t i = 0; i < c.others.size(); ++i) {
      // The label serves as both description and data, so the checks below would notice a winner
      // whose description came from one version and whose bytes came from another.
      const std::string label = "other " + std::to_string(i);
      ASSERT_TRUE(games().AddConflictingVersion(name, ToBytes(label), label, ms(c.others[i])).ok());
    }
    // The conflicts are settled by this open, not when they are added. It returns the winner and
    // also writes it to the file, which the record read below confirms.
    auto [opened, settled] = Open(games(), name);
    ASSERT_EQ(opened, GamesStatus::Success);
    EXPECT_EQ(settled.description, c.winner);
    EXPECT_EQ(Read(games(), settled).second, ToBytes(c.winner));
    auto record = games().ReadRecord(name);
    ASSERT_TRUE(record.ok());
    EXPECT_TRUE(record->conflicts.empty()) << "settled in the file too";
    EXPECT_EQ(record->current.description, c.winner);
  }
}

TEST_F(LocalGamesServiceTest, AchievementsUnlockAndCountStepsAndSurviveARestart) {
  SignIn();
  auto& g = games();
  // Both helpers wait for the completion and return its answer, so the calls below take effect one
  // after the other and the step counts add up in a known order.
  auto unlock = [&](const char* id) { return Reported(g, [&](auto done) { g.ReportAchievementComplete(id, done); }); };
  auto increment = [&](const char* id, int steps) {
    return Reported(g, [&](auto done) { g.IncrementAchievement(id, steps, done); });
  };
  EXPECT_TRUE(unlock("achievement_forest"));
  EXPECT_TRUE(unlock("achievement_forest")) << "unlocking again is no error";
  EXPECT_TRUE(increment("achievement_dont_give_up", 3));
  // Steps add up over calls: 3 and 4 leave this achievement at 7 of 10, still locked.
  EXPECT_TRUE(increment("achievement_dont_give_up", 4));
  EXPECT_TRUE(increment("achievement_shadow_slaughter", 1));
  EXPECT_TRUE(increment("achievement_dead_addict", 99));
  // 99 and 5 would make 104; the count stops at the total of 100 and the achievement unlocks.
  EXPECT_TRUE(increment("achievement_dead_addict", 5)) << "past the total: capped and unlocked";
  EXPECT_TRUE(increment("achievement_shadow_slayer", INT_MAX)) << "no overflow";
  EXPECT_TRUE(unlock("achievement_jailbreak"));
  // Refused: steps on an unlock-only achievement, unknown identifiers, fewer than one step.
  EXPECT_FALSE(increment("achievement_library", 1));
  // An identifier that the catalogue does not have is refused, for steps as well as for unlocking
  // below.
  EXPECT_FALSE(increment("achievement_nope", 1));
  EXPECT_FALSE(unlock("achievement_nope"));
  // Zero and negative steps are refused and not ignored with a success, and the count stays at the
  // 7 reached above.
  EXPECT_FALSE(increment("achievement_dont_give_up", 0));
  EXPECT_FALSE(increment("achievement_dont_give_up", -3));

  auto states = [](const LocalGamesService& s) {
    std::map<std::string, std::pair<bool, int>> out;
    // Keyed by identifier, so two services can be compared whatever the order of their lists.
    for (const auto& a : s.Achievements()) out[a.def->id] = {a.isUnlocked, a.currentSteps};
    return out;
  };
  const auto now = states(g);
  // Achievements that nothing was reported for are listed too, which makes 15 where the table
  // below names seven.
  EXPECT_EQ(now.size(), 15u);
  const std::map<std::string, std::pair<bool, int>> expected{
      {"achievement_forest", {true, 0}},          {"achievement_jailbreak", {true, 0}},
      {"achievement_library", {false, 0}},        {"achievement_dont_give_up", {false, 7}},
      {"achievement_shadow_slaughter", {false, 1}}, {"achievement_dead_addict", {true, 100}},
      {"achievement_shadow_slayer", {true, 50}},
  };
  for (const auto& [id, state] : expected) EXPECT_EQ(now.at(id), state) << id;

  auto restarted = Restarted();
  // Compared before the new service signs in, so the state must have been loaded from the file
  // when it was constructed. All 15 entries take part.
  EXPECT_EQ(states(*restarted), now);
  // Unlocking an incremental achievement completes its steps.
  SignInDirect(*restarted);
  EXPECT_TRUE(Reported(*restarted, [&](auto done) { restarted->ReportAchievementComplete("achievement_dont_give_up", done); }));
  // The achievement stood at 7 steps; unlocking it directly also moves the count to its total of
  // 10.
  EXPECT_EQ(states(*restarted).at("achievement_dont_give_up"), std::make_pair(true, 10));
}

TEST_F(LocalGamesServiceTest, LeaderboardKeepsTheBestScoreAcrossARestart) {
  SignIn();
  auto& g = games();
  // A score that is not better is accepted and still leaves the best one alone: 3 after 5 keeps 5,
  // and -2 after 9 keeps 9. The last score does not fit in 32 bits, so it would come back changed
  // if it passed through an int on the way to the file.
  const struct {
    long long score;
    long long best;
  } steps[] = {{5, 5}, {3, 5}, {9, 9}, {-2, 9}, {9, 9}, {1000000000000000LL, 1000000000000000LL}};
  // Before the first score there is no value at all, which keeps "no score" apart from a best
  // score of 0.
  EXPECT_FALSE(g.BestScore("leaderboard_light_essences").has_value());
  for (const auto& s : steps) {
    EXPECT_TRUE(Reported(g, [&](auto done) { g.ReportScore("leaderboard_light_essences", s.score, done); }));
    EXPECT_EQ(g.BestScore("leaderboard_light_essences"), s.best) << "after " << s.score;
  }
  EXPECT_FALSE(Reported(g, [&](auto done) { g.ReportScore("leaderboard_other", 1, done); }));
  EXPECT_EQ(Restarted()->BestScore("leaderboard_light_essences"), 1000000000000000LL);
}

TEST_F(LocalGamesServiceTest, ReportsThatCannotBeRecordedFailAndChangeNothing) {
  auto& g = games();
  auto all = [&] {
    // The elements of a braced list are evaluated from left to right, so the three reports run in
    // this order, each finished before the next begins.
    return std::vector<bool>{
        Reported(g, [&](auto done) { g.ReportAchievementComplete("achievement_forest", done); }),
        Reported(g, [&](auto done) { g.IncrementAchievement("achievement_dont_give_up", 1, done); }),
        Reported(g, [&](auto done) { g.ReportScore("leaderboard_light_essences", 7, done); })};
  };
  const std::vector<bool> failed{false, false, false};
  EXPECT_EQ(all(), failed) << "signed out";
  SignIn();
  g.settings().isOffline = true;
  EXPECT_EQ(all(), failed) << "offline";
  g.settings().isOffline = false;
  // From here on the service is signed in and online, and the failure comes from storage: writes
  // stop at the sync step.
  files().SetFaultHookForTesting([](FileStorage::WriteStep step) { return step == FileStorage::WriteStep::Sync; });
  EXPECT_EQ(all(), failed) << "the state file cannot be written";
  files().SetFaultHookForTesting({});
  // The first entry is achievement_forest, the one reported above. A failed write must leave the
  // state in memory as it was too, or the service would show an unlock that is lost at the next
  // start.
  EXPECT_FALSE(g.Achievements()[0].isUnlocked);
  EXPECT_FALSE(g.BestScore("leaderboard_light_essences").has_value());
  EXPECT_FALSE(files().Exists(LocalGamesService::StateFile));
  // The same three reports succeed once the fault is gone, so the refusals above were due to their
  // causes and not to the requests.
  EXPECT_EQ(all(), (std::vector<bool>{true, true, true}));
}

TEST_F(LocalGamesServiceTest, AnUnreadableStateFileIsKeptAsideAndTheServiceStartsEmpty) {
  // One text that is not JSON, and three that parse but have the wrong shape: a number where a
  // boolean belongs, a text where a score belongs, and a list at the top. None may be taken over
  // in part, so the second must not unlock the forest.
  for (std::string bad : std::vector<std::string>{"not json", R"({"achievements": {"achievement_forest": {"unlocked": 1, "steps": 0}}, "leaderboards": {}})",
                          R"({"achievements": {}, "leaderboards": {"leaderboard_light_essences": "9"}})", "[]"}) {
    SCOPED_TRACE(bad);
    ASSERT_TRUE(files().WriteAllText(LocalGamesService::StateFile, bad).ok());
    engine_->log().Clear();
    auto s = Restarted();
    EXPECT_FALSE(s->Achievements()[0].isUnlocked);
    EXPECT_FALSE(s->BestScore("leaderboard_light_essences").has_value());
    EXPECT_TRUE(engine_->log().Contains("games/state.json"));
    // The file set aside holds the exact text of this row, so a later unreadable file replaces the
    // one kept from the row before.
    EXPECT_EQ(ToText(files().ReadAllBytes("games/state.json.unreadable").value()), bad);
  }
}

// A state file that will not open (permissions; root reads anything, so the seam stands in) is never
// replaced by a report: the achievements in it would be lost. A folder in its place is moved aside.
TEST_F(LocalGamesServiceTest, AStateFileThatCannotBeReadIsNeverOverwritten) {
  const std::string held = R"({"achievements": {"achievement_forest": {"unlocked": true, "steps": 0}}, "leaderboards": {}})";
  ASSERT_TRUE(files().WriteAllText(LocalGamesService::StateFile, held).ok());
  // The hook must be in place before Restarted, because the state file is read during
  // construction. It fails reads of this one path and no others.
  files().SetReadFaultHookForTesting([](std::string_view path) { return path == LocalGamesService::StateFile; });
  engine_->log().Clear();
  auto s = Restarted();
  EXPECT_TRUE(engine_->log().Contains("games/state.json"));
  EXPECT_TRUE(engine_->log().Contains("Permission denied"));
  SignInDirect(*s);
  // The service could not load the achievements, so writing its own state now would replace them
  // with nothing. It refuses the report even though writes themselves would work.
  EXPECT_FALSE(Reported(*s, [&](auto done) { s->ReportScore("leaderboard_light_essences", 9, done); }));
  files().SetReadFaultHookForTesting({});
  EXPECT_EQ(ToText(files().ReadAllBytes(LocalGamesService::StateFile).value()), held) << "left as it was";
  // Unlike a file that reads but makes no sense, one that cannot be opened stays under its own
  // name, so the next start can load it.
  EXPECT_FALSE(files().IsPresent("games/state.json.unreadable"));
  EXPECT_TRUE(Restarted()->Achievements()[0].isUnlocked) << "readable again, nothing was lost";

  // The file has to be gone before a folder can be created at the same path.
  ASSERT_TRUE(std::filesystem::remove(files().PathOf(LocalGamesService::StateFile).value()));
  std::filesystem::create_directories(files().PathOf(LocalGamesService::StateFile).value());
  engine_->log().Clear();
  auto afterFolder = Restarted();
  EXPECT_TRUE(engine_->log().Contains("games/state.json: not a file; kept as games/state.json.unreadable"));
  SignInDirect(*afterFolder);
  // With the folder moved away the path is free, so reports are written again and a real state
  // file appears beside the folder that was kept.
  EXPECT_TRUE(Reported(*afterFolder, [&](auto done) { afterFolder->ReportScore("leaderboard_light_essences", 9, done); }));
  EXPECT_TRUE(files().Exists(LocalGamesService::StateFile));
  EXPECT_TRUE(std::filesystem::is_directory(files().PathOf("games/state.json.unreadable").value()));
}

TEST(GamesCatalogueTest, RefusesBadSettingsNamingTheEntry) {
  // The whole number 4294967297 is one more than 2 to the power of 32 and would become a valid 1
  // if it were cut to 32 bits before the check. The last row shows that achievements and
  // leaderboards share one set of identifiers, so the same one may not appear in both lists.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"{", "malformed JSON (parse error at line 1"},
      {R"({"achievement": []})", "games_service.json: achievement: unknown field"},
      {R"({"achievements": {}})", "achievements: expected a list"},
      {R"({"achievements": [{"id": "a", "name": "A", "steps": 3}]})", "achievements[0].steps: unknown field"},
      {R"({"achievements": [{"id": "", "name": "A"}]})", "achievements[0].id: expected a non-empty text"},
      {R"({"achievements": [{"id": "a"}]})", "achievements[0].name: missing"},
      {R"({"achievements": [{"id": "a", "name": "A", "totalSteps": 0}]})", "achievements[0].totalSteps: expected a whole number from 1"},
      {R"({"achievements": [{"id": "a", "name": "A", "totalSteps": 2.5}]})", "achievements[0].totalSteps: expected a whole number"},
      {R"({"achievements": [{"id": "a", "name": "A", "totalSteps": 4294967297}]})", "achievements[0].totalSteps: expected a whole number"},
      {R"({"leaderboards": [{"id": "l", "name": "L", "totalSteps": 2}]})", "leaderboards[0].totalSteps: unknown field"},
      {R"({"achievements": [{"id": "a", "name": "A"}], "leaderboards": [{"id": "a", "name": "L"}]})",
       "leaderboards[0].id: \"a\" is listed twice"},
  };
  for (const auto& c : cases) {
    auto r = GamesCatalogue::Parse(c.text, "games_service.json");
    ASSERT_FALSE(r.ok()) << c.text;
    // The name passed to Parse must lead to the file in each message, also where the expected text
    // of the row does not contain it.
    EXPECT_NE(r.error().find("games_service.json: "), std::string::npos) << r.error();
    EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
  }
  auto good = GamesCatalogue::Parse(R"({"achievements": [{"id": "a", "name": "A", "totalSteps": 3}, {"id": "b", "name": "B"}]})", "x");
  ASSERT_TRUE(good.ok()) << good.error();
  // Giving totalSteps is what makes an achievement count steps; without it the achievement can
  // only be unlocked.
  EXPECT_TRUE(good->FindAchievement("a")->isIncremental());
  EXPECT_FALSE(good->FindAchievement("b")->isIncremental());
}

TEST_F(LocalGamesServiceTest, ConfigureRefusesUnknownSettingsAndBadValues) {
  const struct {
    const char* setting;
    const char* value;
    bool ok;
  } cases[] = {
      {"signin", "ok", true},    {"signin", "fail", true},    {"signin", "", false},     {"signin", "FAIL", false},
      {"delay", "0", true},      {"delay", "600", true},      {"delay", "601", false},   {"delay", "-1", false},
      {"delay", "3x", false},    {"delay", "", false},        {"offline", "", true},     {"offline", "true", true},
      {"offline", "false", true}, {"offline", "yes", false},  {"sign-in", "ok", false},
  };
  for (const auto& c : cases) {
    // A copy, not a reference, so that a refused row can be compared with the settings as they
    // were before the call.
    const LocalGamesSettings before = games().settings();
    Status s = ConfigureGamesService(*system_, c.setting, c.value);
    // The table marks the limits: a delay of 600 is taken, 601 and -1 are not. Values must match
    // in full and in case, so "3x" and "FAIL" are refused.
    EXPECT_EQ(s.ok(), c.ok) << c.setting << " " << c.value << ": " << s.error();
    if (!c.ok) {
      EXPECT_EQ(games().settings().delayFrames, before.delayFrames);
      EXPECT_EQ(games().settings().isOffline, before.isOffline);
      EXPECT_EQ(games().settings().isSignInFailing, before.isSignInFailing);
    }
  }
  ASSERT_TRUE(ConfigureGamesService(*system_, "offline").ok());
  EXPECT_TRUE(games().settings().isOffline) << "no value means true";
  ASSERT_TRUE(ConfigureGamesService(*system_, "delay", "7").ok());
  EXPECT_EQ(games().settings().delayFrames, 7);
}

TEST(SavedGameRecordTest, Base64RoundTripsAndRefusesBadText) {
  // Lengths 0 to 6 cover each way the input can end, since Base64 works in groups of three bytes:
  // no bytes left over, one or two. The values run from 250 up to at most 255, so the top bits are
  // in use.
  for (size_t n = 0; n < 7; ++n) {
    Bytes b;
    for (size_t i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(250 + i));
    auto back = DecodeBase64(EncodeBase64(b));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value(), b) << n;
  }
  // Seven bytes are two full groups and one byte over, which gives 8 characters, then 2 more and
  // two padding signs.
  EXPECT_EQ(EncodeBase64(ToBytes("Orvalen")), "T3J2YWxlbg==");
  // These fail for a length that is not a multiple of four, padding followed by more text, too
  // much padding, characters outside the alphabet, and padding in the middle.
  for (const char* bad : {"abc", "ab=c", "a===", "@@@@", "T3J2=Wxl"}) EXPECT_FALSE(DecodeBase64(bad).ok()) << bad;
}

TEST(SavedGameRecordTest, ReaderRefusesDamagedFilesNamingTheField) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"[]", "expected a JSON object"},
      {R"({"version": -1})", "version"},
      {R"({"version": 1, "conflicts": []})", "current: missing"},
      {R"({"version": 1, "current": {"data": "@@@@", "description": "", "totalTimePlayedMs": 0, "sequence": 1}, "conflicts": []})",
       "current.data"},
      {R"({"version": 1, "current": {"data": "", "description": "", "totalTimePlayedMs": -5, "sequence": 1}, "conflicts": []})",
       "current.totalTimePlayedMs"},
      {R"({"version": 1, "current": {"data": "", "description": "", "totalTimePlayedMs": 0, "sequence": 1}, "conflicts": [{}]})",
       "conflicts[0].data"},
  };
  for (const auto& c : cases) {
    auto r = SavedGameRecord::FromJson(c.text, "games/saved/Orvalen.json");
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_NE(r.error().find("games/saved/Orvalen.json: "), std::string::npos) << r.error();
    // The expected text is the path to the field, with the index for a list entry, so
    // "conflicts[0].data" points at the entry that is damaged and not just at the list.
    EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
  }
}

}  // namespace
}  // namespace orv::test
