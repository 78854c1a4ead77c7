// Grim's fight as the shipped graveyard stages it, played by its replay: every slash wave appears in
// view and at least half a second before it can reach the hero, every tombstone's area switches on at
// least half a second of running ahead of the hero, and the fight ends with Grim defeated. A change to
// the course, to Grim's place in the view or to his timing that makes an attack unreadable fails here.
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "app/boss_kinds.h"
#include "app/game_runner.h"
#include "app/replay.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/scene/engine.h"
#include "support/engine_fixture.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

constexpr float kHeroHalfWidth = 0.4f;
constexpr float kHeroSpeed = 10;
constexpr float kWaveSpeed = 4;
constexpr float kReadable = 0.5f;   // game seconds
constexpr float kViewHalfWidth = 9.6f;  // a 16:9 view

float LeftEdge(GameObject& o) {
  auto* box = o.GetComponent<BoxCollider2D>();
  const float x = o.transform().position().x;
  return box ? x + box->offset.x - box->size.x / 2 : x;
}

TEST(GrimFightFairness, EveryAttackIsInViewAndReadableBeforeItArrives) {
  const fs::path assets = fs::path(ORVALEN_SOURCE_DIR) / "assets";
  auto replay = LoadReplay(assets / "replays" / "graveyard.json");
  ASSERT_TRUE(replay.ok()) << replay.error();
  TempDir data;
  GameRunner runner(ToolRunOptions(assets, data.path(), replay.value().seed));
  ASSERT_TRUE(runner.Load("graveyard").ok());
  const BossWatch boss = BossWatch::Take(runner.engine());
  runner.SetReplay(replay.value());

  // Seen objects by live reference: a wave's memory may serve the next wave once it is gone.
  std::vector<Ref<GameObject>> waves, stones;
  auto isNew = [](std::vector<Ref<GameObject>>& seen, GameObject& o) {
    for (const auto& r : seen)
      if (r.get() == &o) return false;
    seen.emplace_back(&o);
    return true;
  };
  Engine& engine = runner.engine();
  for (int frame = 0; frame < replay.value().frames; ++frame) {
    runner.RunFrame();
    GameObject* hero = engine.FindWithTag("Hero");
    GameObject* camera = engine.Find("GamePlayCamera");
    if (!hero || !camera) continue;
    const float front = hero->transform().position().x + kHeroHalfWidth;
    engine.ForEachActiveObject([&](GameObject& o) {
      if (o.name() == "GrimSlashWave" && isNew(waves, o)) {
        SCOPED_TRACE("the wave that left at frame " + std::to_string(frame));
        EXPECT_LT(o.transform().position().x, camera->transform().position().x + kViewHalfWidth) << "out of view";
        EXPECT_GE((LeftEdge(o) - front) / (kHeroSpeed + kWaveSpeed), kReadable);
      }
      if (o.name() == "TombStone") {
        auto* area = o.GetComponent<BoxCollider2D>();
        if (area && area->enabled() && isNew(stones, o)) {
          SCOPED_TRACE("the tombstone at " + std::to_string(o.transform().position().x));
          EXPECT_GE((LeftEdge(o) - front) / kHeroSpeed, kReadable);
        }
      }
      return true;
    });
  }
  EXPECT_EQ(waves.size(), 5u) << "two low slashes, two high ones and the final slash";
  EXPECT_EQ(stones.size(), 3u);
  EXPECT_EQ(boss.Describe(), "boss defeated");
}

}  // namespace
}  // namespace orv::test
