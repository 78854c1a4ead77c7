// The ghost of a world's best attempt: which attempt is kept, the file and its damage, the ghost's
// place along the run's clock, and the shadow and the mark in a real level (the forest) over a data
// folder: a second attempt shows the first one's places, a continue shows none, the setting holds.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "../level/level_fixture.h"
#include "game/flow/ghost_record.h"
#include "game/flow/run_ghost.h"
#include "game/level/check_point_data.h"
#include "game/ui/settings_manager.h"
#include "platform/storage/storage_service.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "support/engine_fixture.h"

namespace orv::test {
namespace {

GhostRecord Attempt(int progress, int essences, float time) {
  GhostRecord g;
  g.world = "forest";
  g.progress = progress;
  g.essences = essences;
  g.time = time;
  return g;
}

TEST(GhostRule, FartherThenMoreEssencesThenShorterTime) {
  struct Case {
    GhostRecord attempt, best;
    bool kept;
  } cases[] = {
      {Attempt(50, 0, 90), Attempt(49, 10, 10), true},   // farther wins over everything else
      {Attempt(49, 10, 10), Attempt(50, 0, 90), false},
      {Attempt(50, 6, 90), Attempt(50, 5, 10), true},    // same progress: more essences
      {Attempt(50, 5, 10), Attempt(50, 6, 90), false},
      {Attempt(50, 5, 20), Attempt(50, 5, 21), true},    // same both: the shorter time
      {Attempt(50, 5, 21), Attempt(50, 5, 20), false},
      {Attempt(50, 5, 20), Attempt(50, 5, 20), false},   // a tie keeps the old ghost
      {Attempt(100, 10, 70), Attempt(100, 9, 60), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsBetterAttempt(c.attempt, c.best), c.kept)
        << c.attempt.progress << "% " << c.attempt.essences << " " << c.attempt.time << "s against " << c.best.progress
        << "% " << c.best.essences << " " << c.best.time << "s";
}

TEST(GhostPlace, InterpolatesBetweenSamplesAndHoldsAtTheEnds) {
  GhostRecord g = Attempt(10, 0, 1);
  g.samples = {{0, 0, 0, GhostPose::Run}, {0.1f, 1, 2, GhostPose::Air}, {0.2f, 3, 2, GhostPose::Slash}};
  EXPECT_EQ(GhostAt(g, 0.1f)->x, 1);
  EXPECT_EQ(GhostAt(g, 0.1f)->pose, GhostPose::Air);
  const auto mid = GhostAt(g, 0.05f);
  EXPECT_NEAR(mid->x, 0.5f, 1e-5f);
  EXPECT_NEAR(mid->y, 1.0f, 1e-5f);
  EXPECT_EQ(mid->pose, GhostPose::Run);  // the earlier sample's pose
  EXPECT_EQ(GhostAt(g, -3)->x, 0);
  EXPECT_EQ(GhostAt(g, 50)->x, 3);
  EXPECT_FALSE(GhostAt(Attempt(0, 0, 0), 1).has_value());
}

TEST(GhostFile, TextReadsBackExactly) {
  GhostRecord g = Attempt(64, 7, 38.25f);
  g.samples = {{0, -5, -2.7350004f, GhostPose::Run}, {0.0633333f, -4.45f, 1.0f / 3, GhostPose::Air},
               {0.12f, 1e-7f, -1234.5f, GhostPose::Slash}};
  auto back = GhostFromText(GhostToText(g), "forest");
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back.value(), g);
}

class GhostFiles : public ::testing::Test {
 protected:
  GhostFiles() : files_(dir_.path()) {}
  std::string Good() {
    GhostRecord g = Attempt(30, 2, 12);
    g.samples = {{0, 0, 0, GhostPose::Run}, {0.05f, 0.5f, 0, GhostPose::Air}};
    return GhostToText(g);
  }
  TempDir dir_;
  FileStorage files_;
  Log log_;
};

TEST_F(GhostFiles, ADamagedFileIsKeptAsideAndTheWorldHasNoGhost) {
  const std::string good = Good();
  auto replace = [&](std::string from, std::string to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const std::pair<const char*, std::string> damaged[] = {
      {"empty", ""},
      {"another format", "{\"progress\": 30}\n"},
      {"another version", replace("orvalen-ghost 1", "orvalen-ghost 2")},
      {"another world's", replace("world forest", "world raincity")},
      {"cut short", good.substr(0, good.size() - 12)},
      {"cut in a line", good.substr(0, good.size() - 1)},
      {"more samples than counted", good + "0.1 1 0 0\n"},
      {"fewer samples than counted", replace("samples 2", "samples 3")},
      {"a count beyond reason", replace("samples 2", "samples 99999999999")},
      {"not a number", replace("0.5 0 1", "0.5 zero 1")},
      {"not finite", replace("0.5 0 1", "nan 0 1")},
      {"an unknown pose", replace("0.5 0 1", "0.5 0 7")},
      {"time going back", replace("0.05 0.5", "-1 0.5")},
      {"a missing field", replace("essences 2\n", "")},
      {"words left over", replace("progress 30", "progress 30 %")},
      {"bytes that are not text", std::string("orvalen-ghost 1\n\xff\xfe\x00\x01", 20)},
  };
  for (const auto& [why, text] : damaged) {
    SCOPED_TRACE(why);
    ASSERT_TRUE(files_.WriteAllText(GhostFileName("forest"), text).ok());
    EXPECT_FALSE(LoadGhost(files_, "forest", log_).has_value());
    EXPECT_FALSE(files_.Exists(GhostFileName("forest")));
    auto aside = files_.ReadAllBytes(GhostFileName("forest") + ".unreadable");
    ASSERT_TRUE(aside.ok());
    EXPECT_EQ(ToText(aside.value()), text);  // kept as it was, for a person to look at
  }
  // The good one reads, and is left where it is.
  ASSERT_TRUE(files_.WriteAllText(GhostFileName("forest"), good).ok());
  ASSERT_TRUE(LoadGhost(files_, "forest", log_).has_value());
  EXPECT_TRUE(files_.Exists(GhostFileName("forest")));
}

TEST_F(GhostFiles, AFolderInItsPlaceIsMovedAsideAndAWorldIdThatIsNoFileNameHasNoGhost) {
  std::filesystem::create_directories(dir_.path() / GhostFileName("forest") / "inner");
  EXPECT_FALSE(LoadGhost(files_, "forest", log_).has_value());
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / (GhostFileName("forest") + ".unreadable")));
  for (const char* world : {"", "../forest", "a/b", "forest.txt", "x y", "abcdefghijklmnopqrstuvwxyz0123456"})
    EXPECT_FALSE(IsGhostWorldId(world)) << world;
  EXPECT_TRUE(IsGhostWorldId("city_of-rain2"));
  GhostRecord outside = Attempt(1, 0, 1);
  outside.world = "../outside";
  EXPECT_FALSE(SaveGhost(files_, outside).ok());
  EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "outside.txt"));
}

// The forest over a data folder: attempts, the file, the shadow and the mark.
class GhostInTheForest : public LevelTest {
 protected:
  GhostInTheForest() { OpenEngine(); }
  void OpenEngine() {
    engine_ = NewEngine();
    auto storage = StorageService::Open(data_.path(), engine_->assets().root(), &engine_->log());
    ASSERT_TRUE(storage.ok()) << storage.error();
    engine_->AddSystem(std::move(storage).value());
  }
  void LoadForest() {
    engine_->sceneManager().LoadScene("forest");
    Frames(2);
  }
  RunGhost* Ghost() { return engine_->FindObjectOfType<RunGhost>(); }
  // The heads-up display shows it once the run starts; the mark itself is on or off from the start.
  bool MarkShown() { return Ghost()->bestMark && Ghost()->bestMark->gameObject().activeSelf(); }
  // Runs `frames` frames of the attempt, keeping where the hero was at each run time.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (!Hero() || HeroC()->isDead) return;
      const Vec3 at = Hero()->transform().position();
      seen_.push_back({Ghost()->runTime, at.x, at.y});
    }
  }
  std::optional<GhostRecord> Stored() { return LoadGhost(Storage().files(), "forest", engine_->log()); }
  StorageService& Storage() { return *engine_->GetSystem<StorageService>(); }
  struct Seen {
    float t, x, y;
  };
  std::vector<Seen> seen_;
  TempDir data_;
};

TEST_F(GhostInTheForest, TheBestAttemptIsStoredAndTheNextAttemptShowsItsPlacesInStep) {
  LoadForest();
  ASSERT_NE(Ghost(), nullptr);
  EXPECT_EQ(Ghost()->shadow.get(), nullptr);  // no ghost yet
  EXPECT_FALSE(MarkShown());
  StartRun();
  Run(150);
  ASSERT_FALSE(HeroC()->isDead);
  HeroC()->TakeHit("spike");
  Frames(2);
  ASSERT_TRUE(Ghost()->isOver);
  auto stored = Stored();
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->progress, Manager()->progress);
  EXPECT_NEAR(stored->time, seen_.back().t, 1e-4);
  // Each sample is where the hero was at that moment of the run.
  for (const GhostSample& s : stored->samples) {
    const auto at = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& v) { return v.t == s.t; });
    ASSERT_NE(at, seen_.end()) << s.t;
    EXPECT_EQ(s.x, at->x);
    EXPECT_EQ(s.y, at->y);
  }

  // A second attempt: the shadow stands where the first one's hero was at the same run time.
  const auto first = seen_;
  seen_.clear();
  LoadForest();
  ASSERT_NE(Ghost()->shadow.get(), nullptr);
  ASSERT_TRUE(MarkShown());
  EXPECT_FLOAT_EQ(Ghost()->bestMark->anchorMin.x, stored->progress / 100.0f);
  StartRun();
  int compared = 0;
  for (int i = 0; i < 120; ++i) {
    Run(1);
    const float t = Ghost()->runTime;
    const Vec3 shadow = Ghost()->shadow->transform().position();
    for (const GhostSample& s : stored->samples)
      if (s.t == t) {
        EXPECT_EQ(shadow.x, s.x);
        EXPECT_EQ(shadow.y, s.y);
        ++compared;
      }
    const auto place = GhostAt(*stored, t);
    EXPECT_NEAR(shadow.x, place->x, 1e-4);
  }
  EXPECT_GT(compared, 20);
  // A third attempt that dies much earlier is not better: the stored ghost stays.
  LoadForest();
  StartRun();
  Run(20);
  HeroC()->TakeHit("spike");
  Frames(2);
  ASSERT_TRUE(Ghost()->isOver);
  EXPECT_LT(Manager()->progress, stored->progress);
  EXPECT_EQ(Stored().value(), stored.value());
}

TEST_F(GhostInTheForest, AContinueFromACheckpointShowsNoGhostAndIsNoCandidate) {
  GhostRecord g = Attempt(5, 0, 3);
  g.samples = {{0, -5, -2.7f, GhostPose::Run}, {3, 20, -2.7f, GhostPose::Run}};
  ASSERT_TRUE(SaveGhost(Storage().files(), g).ok());
  LoadForest();
  auto* record = engine_->Find("CheckPointData")->GetComponent<CheckPointData>();
  record->isCheckPointed = true;
  record->lastCheckPointHeroPos = {60, -2.7f, 0};
  record->lastCheckPointCameraPos = {65, 0, -10};
  LoadForest();  // as the continue does: the record survives the reload
  EXPECT_TRUE(Ghost()->isContinued);
  EXPECT_EQ(Ghost()->shadow.get(), nullptr);
  EXPECT_TRUE(MarkShown());  // the world's best still shows
  StartRun();
  Run(90);
  HeroC()->TakeHit("spike");
  Frames(2);
  ASSERT_GT(Manager()->progress, g.progress);
  EXPECT_EQ(Stored().value(), g);  // farther, but from the middle of the level: not a ghost
}

TEST_F(GhostInTheForest, TheSettingTurnsTheGhostOffAndIsKeptAcrossARestart) {
  GhostRecord g = Attempt(5, 0, 3);
  g.samples = {{0, -5, -2.7f, GhostPose::Run}, {3, 20, -2.7f, GhostPose::Run}};
  ASSERT_TRUE(SaveGhost(Storage().files(), g).ok());
  engine_->sceneManager().LoadScene("Settings");
  Frames(2);
  auto* settings = engine_->FindObjectOfType<SettingsManager>();
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(settings->ghostButton.get(), nullptr);
  settings->TurnOnGhost(false);
  // The game starts again over the same data folder.
  OpenEngine();
  LoadForest();
  EXPECT_FALSE(RunGhost::IsGhostOn(*engine_));
  EXPECT_EQ(Ghost()->shadow.get(), nullptr);
  EXPECT_FALSE(MarkShown());
  engine_->sceneManager().LoadScene("Settings");
  Frames(2);
  auto* toggle = engine_->Find("GhostButton")->GetComponent<Toggle>();
  EXPECT_FALSE(toggle->isOn);  // the switch shows what is stored
  engine_->FindObjectOfType<SettingsManager>()->TurnOnGhost(true);
  OpenEngine();
  LoadForest();
  EXPECT_NE(Ghost()->shadow.get(), nullptr);
}

}  // namespace
}  // namespace orv::test
