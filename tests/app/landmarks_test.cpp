// The set pieces along the shipped worlds' courses, played on the real assets with each world's replay:
// whenever the heads-up display reads 5, 25, 50, 75 or 95 percent, from the first frame it shows that
// figure to the last, a landmark stands in a 16:9 view that the view holds at no other of those marks
// (so the run looks different there, not the same strip again); and every landmark draws on the
// background layer and has no collider, so it never hides or blocks the hero, a foe, a bullet or a
// pickup.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_runner.h"
#include "app/replay.h"
#include "game/enemies/enemy.h"
#include "game/level/game_play_manager.h"
#include "game/level/landmark.h"
#include "game/level/light_essence.h"
#include "game/level/pit_hole.h"
#include "game/level/power_up.h"
#include "game/level/spike.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/engine.h"
#include "support/engine_fixture.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

constexpr int kMarks[] = {5, 25, 50, 75, 95};
constexpr float kHalfWidth = 9.6f, kHalfHeight = 5.4f;  // the 16:9 view of the level camera

struct Box {
  float x0, x1, y0, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Where a sprite is drawn, in world units.
Box Drawn(const SpriteRenderer& r) {
  const Rect& b = r.sprite->mesh.bounds;
  const Vec3 p = r.transform().position(), s = r.transform().lossyScale();
  const float x0 = p.x + b.x * s.x, y0 = p.y + b.y * s.y;
  return {x0, x0 + b.width * s.x, y0, y0 + b.height * s.y};
}

// A piece on the foreground layer passes in front of the hero: it is no landmark (those stay behind the
// course) and has its own test below.
bool IsForeground(const Landmark& mark) {
  auto* r = mark.gameObject().GetComponentInChildren<SpriteRenderer>();
  return r && r->sortingLayerName == "Foreground";
}

// The landmarks that show in the view: at least half a piece's width, or 4 units of the view's width,
// and more than half a unit of its height.
std::set<std::string> InView(Engine& engine) {
  std::set<std::string> seen;
  Camera* camera = Camera::Main(engine);
  if (!camera) return seen;
  const Vec3 c = camera->transform().position();
  for (Landmark* mark : engine.FindObjectsOfType<Landmark>()) {
    auto* r = mark->gameObject().GetComponentInChildren<SpriteRenderer>();  // on the piece, or its "Art"
    if (!r || !r->sprite || IsForeground(*mark)) continue;
    const Box d = Drawn(*r);
    const float wide = std::min(d.x1, c.x + kHalfWidth) - std::max(d.x0, c.x - kHalfWidth);
    const float high = std::min(d.y1, c.y + kHalfHeight) - std::max(d.y0, c.y - kHalfHeight);
    if (wide >= std::min(4.0f, (d.x1 - d.x0) / 2) && high > 0.5f) seen.insert(mark->gameObject().name());
  }
  return seen;
}

class Landmarks : public ::testing::TestWithParam<std::string> {};

TEST_P(Landmarks, EachMarkOfTheRunShowsALandmarkOfItsOwn) {
  const fs::path assets = fs::path(ORVALEN_SOURCE_DIR) / "assets";
  auto replay = LoadReplay(assets / "replays" / (GetParam() + ".json"));
  ASSERT_TRUE(replay.ok()) << replay.error();
  TempDir data;
  GameRunner runner(ToolRunOptions(assets, data.path(), replay.value().seed));
  ASSERT_TRUE(runner.Load(replay.value().scene).ok());
  Engine& engine = runner.engine();

  const auto landmarks = engine.FindObjectsOfType<Landmark>();
  ASSERT_FALSE(landmarks.empty()) << GetParam() << " has no landmarks";
  for (Landmark* mark : landmarks) {
    const std::string& name = mark->gameObject().name();
    EXPECT_EQ(mark->gameObject().GetComponentInChildren<Collider2D>(true), nullptr) << name << " has a collider";
    // a piece is its picture, or (when it moves) holds it on one child "Art" with the animation
    const auto& children = mark->transform().children();
    auto* picture = mark->GetComponent<SpriteRenderer>();
    if (!children.empty()) {
      ASSERT_EQ(children.size(), 1u) << name << " carries more than its picture";
      const GameObject& art = children[0]->gameObject();
      EXPECT_EQ(art.name(), "Art") << name;
      EXPECT_NE(art.GetComponent<Animator>(), nullptr) << name << "'s picture sits on a child that nothing moves";
      EXPECT_TRUE(art.transform().children().empty()) << name << " carries more than its picture";
      EXPECT_EQ(picture, nullptr) << name << " draws two pictures";
      picture = art.GetComponent<SpriteRenderer>();
    }
    ASSERT_NE(picture, nullptr) << name << " draws nothing";
    if (!IsForeground(*mark)) {
      EXPECT_EQ(picture->sortingLayerName, "Background") << name << " draws over the course";
    }
  }

  // the landmarks in view at the first and at the last frame the HUD reads each mark
  std::map<int, std::vector<std::set<std::string>>> seen;
  runner.SetReplay(replay.value());
  int shown = -1;
  for (int frame = 0; frame < replay.value().frames; ++frame) {
    runner.RunFrames(1);
    auto* manager = engine.FindObjectOfType<GamePlayManager>();
    if (!manager) continue;
    const int progress = manager->progress;
    if (progress != shown) {
      if (seen.count(shown)) seen[shown].push_back(InView(engine));  // the last frame of the mark before
      shown = progress;
    }
    if (std::find(std::begin(kMarks), std::end(kMarks), progress) != std::end(kMarks) && !seen.count(progress))
      seen[progress] = {InView(engine)};
  }
  for (int at : kMarks) {
    ASSERT_EQ(seen[at].size(), 2u) << GetParam() << ": the run never read " << at << "%";
    std::set<std::string> elsewhere;
    for (int other : kMarks)
      if (other != at)
        for (const auto& views : seen[other]) elsewhere.insert(views.begin(), views.end());
    for (size_t end = 0; end < 2; ++end) {
      bool own = false;
      for (const std::string& name : seen[at][end]) own = own || !elsewhere.count(name);
      EXPECT_TRUE(own) << GetParam() << " at " << at << "% (" << (end ? "last" : "first")
                       << " frame): no landmark of its own in view (" << seen[at][end].size() << " shown)";
    }
  }
}

// The pieces that pass in front of the hero (the forest's trunks, fronds and boughs) never cover, at
// any frame of the world's replay, a pit's gap and edges, a foe or hazard, a power-up or an essence
// that lies ahead of the hero within 12 units, where he has to see it coming.
TEST(ForegroundPieces, NeverCoverWhatTheHeroIsAboutToMeet) {
  const fs::path assets = fs::path(ORVALEN_SOURCE_DIR) / "assets";
  auto replay = LoadReplay(assets / "replays" / "forest.json");
  ASSERT_TRUE(replay.ok()) << replay.error();
  TempDir data;
  GameRunner runner(ToolRunOptions(assets, data.path(), replay.value().seed));
  ASSERT_TRUE(runner.Load(replay.value().scene).ok());
  Engine& engine = runner.engine();
  runner.SetReplay(replay.value());

  int passes = 0;  // frames with a piece in front of the hero's stretch of the view
  for (int frame = 0; frame < replay.value().frames; ++frame) {
    runner.RunFrames(1);
    GameObject* hero = engine.FindWithTag("Hero");
    Camera* camera = Camera::Main(engine);
    if (!hero || !camera) continue;
    const float heroX = hero->transform().position().x, cameraX = camera->transform().position().x;
    const auto ahead = [&](const Box& b) { return b.x1 >= heroX - 0.5f && b.x0 <= heroX + 12; };
    // what the hero has to see: every pit with a unit of ground each side, and what every foe, hazard
    // and pickup draws
    std::vector<std::pair<std::string, Box>> things;
    for (PitHole* pit : engine.FindObjectsOfType<PitHole>()) {
      auto* box = pit->GetComponent<BoxCollider2D>();
      const float x = pit->transform().position().x, half = box ? box->size.x / 2 : 0;
      things.push_back({"a pit", {x - half - 1, x + half + 1, -kHalfHeight, -2.9f}});
    }
    const auto drawn = [&](const std::string& what, const GameObject& o) {
      const auto walk = [&](const auto& self, const GameObject& g) -> void {
        if (!g.activeInHierarchy()) return;
        for (SpriteRenderer* r : g.GetComponents<SpriteRenderer>())
          if (r->sprite) things.push_back({what + " " + o.name(), Drawn(*r)});
        for (Transform* child : g.transform().children()) self(self, child->gameObject());
      };
      walk(walk, o);
    };
    for (Enemy* e : engine.FindObjectsOfType<Enemy>()) drawn("the foe", e->gameObject());
    for (Spike* s : engine.FindObjectsOfType<Spike>()) drawn("the thorns", s->gameObject());
    for (PowerUp* p : engine.FindObjectsOfType<PowerUp>()) drawn("the power-up", p->gameObject());
    for (LightEssence* l : engine.FindObjectsOfType<LightEssence>()) drawn("the essence", l->gameObject());
    for (Landmark* mark : engine.FindObjectsOfType<Landmark>()) {
      if (!IsForeground(*mark)) continue;
      const Box piece = Drawn(*mark->gameObject().GetComponentInChildren<SpriteRenderer>());
      if (piece.x1 < cameraX - kHalfWidth || piece.x0 > cameraX + kHalfWidth) continue;
      if (piece.x0 < heroX + 12 && piece.x1 > heroX) ++passes;
      for (const auto& [what, box] : things)
        EXPECT_FALSE(ahead(box) && piece.Overlaps(box))
            << mark->gameObject().name() << " covers " << what << " at frame " << frame << " (hero at " << heroX << ")";
    }
  }
  EXPECT_GT(passes, 0) << "no foreground piece ever passed in front of the hero";
}

// Every world of the game.
INSTANTIATE_TEST_SUITE_P(Shipped, Landmarks, ::testing::Values("forest", "raincity", "graveyard", "library", "factory", "prison"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace orv::test
