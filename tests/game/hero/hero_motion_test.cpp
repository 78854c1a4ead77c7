// The hero's drawn motion on the real hero template in a small level: the poses his animator steps
// through, the double jump that never shows him upside down, the landing's squash and dust, the
// scarf, the flash on a kill and the picture's shake when a boss is struck. None of it may touch what
// the game reads: the camera's transform, the hero's body and contact box, the random generator.
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/hero/hero_motion.h"
#include "game/level/camera_controller.h"
#include "hero_fixture.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"

namespace orv::test {
namespace {

// How far the drawn figure may turn: the animator's bound (tools/art/hero_art.py, MAX_BODY_TURN).
constexpr float kMaxTurn = 20;

// A foe that one strike kills, as a robomb's last hit does.
struct FragileEnemy : Enemy {
  FragileEnemy() { isHarm = false; }
  void TakeHit() override { isDead = true; }
};

class HeroMotionTest : public HeroTest {
 protected:
  GameObject* Body() {
    for (Transform* c : HeroC()->transform().children())
      if (c->gameObject().name() == "Body") return &c->gameObject();
    return nullptr;
  }
  SpriteRenderer* Figure() { return Body()->GetComponent<SpriteRenderer>(); }
  HeroMotion* Motion() { return Hero()->GetComponent<HeroMotion>(); }
  Animator* Anim() { return Hero()->GetComponent<Animator>(); }
  // The pose drawn now: the sprite's file name ("run3", "tuck1"; the standing figure is "orvalen").
  std::string Pose() {
    const std::string& path = Figure()->sprite.path;
    const size_t slash = path.rfind('/'), dot = path.rfind('.');
    return path.substr(slash + 1, dot - slash - 1);
  }
  // How far the eye is drawn above the middle of the figure (the mean of its outline's points), in
  // world units, as the figure is turned and scaled now: above it while he is upright, below it if he
  // were upside down.
  float EyeHeight() {
    std::string file = std::string(ORVALEN_SOURCE_DIR) + "/assets/" + Figure()->sprite.path;
    if (!file.ends_with(".json")) file += ".json";
    std::ifstream in(file);
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    EXPECT_TRUE(doc.is_object()) << file;
    if (!doc.is_object()) return 0;
    Vec2 eye, sum;
    int points = 0;
    bool found = false;
    for (const auto& s : doc["shapes"]) {
      if (s.value("type", "") == "circle" && s.value("fill", nlohmann::json()) == "#eaffff") {
        eye = {s["center"][0].get<float>(), s["center"][1].get<float>()};
        found = true;
      }
      if (s.value("type", "") == "polygon" && s.value("fill", nlohmann::json()) == "#07040c")
        for (const auto& p : s["points"]) {
          sum += Vec2{p[0].get<float>(), p[1].get<float>()};
          ++points;
        }
    }
    EXPECT_TRUE(found && points > 0) << "no eye or outline in " << file;
    if (!found || points == 0) return 0;
    const Vec2 up = eye - sum / static_cast<float>(points);
    const float r = Body()->transform().rotation() * 3.14159265f / 180;
    const Vec3 scale = Body()->transform().lossyScale();
    return up.x * scale.x * std::sin(r) + up.y * scale.y * std::cos(r);
  }
  // Frames until the hero stands on the ground again (at most `limit`), calling `each` after every one.
  template <typename F>
  int UntilLanded(F each, int limit = 180) {
    int n = 0;
    do {
      Frames(1);
      each();
    } while (!HeroC()->isGrounded && ++n < limit);
    return n;
  }
  FragileEnemy& AddFragile(float x, float y) {
    GameObject& o = engine_->CreateObject("FragileBody");
    o.SetTag("Enemy");
    o.SetLayer(9);
    o.transform().SetPosition({x, y, 0});
    o.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    auto& box = o.AddComponent<BoxCollider2D>();
    box.size = {1, 1};
    box.isTrigger = true;
    return o.AddComponent<FragileEnemy>();
  }
  // Runs until `x` is 1.1 units ahead of the hero, then swings.
  void SlashAt(float x) {
    while (HeroC()->transform().position().x < x - 1.1f) Frames(1);
    HeroC()->Slash();
  }
};

TEST_F(HeroMotionTest, TheDoubleJumpTucksAndTurnsWithoutEverShowingHimUpsideDown) {
  LoadLevel();
  StartRun();
  Frames(20);
  Press();
  Frames(14);
  ASSERT_FALSE(HeroC()->isGrounded);
  Press();  // the second jump, on the way up
  std::set<std::string> poses;
  float widest = 0, lowestEye = 1e9f;
  const int frames = UntilLanded([&] {
    widest = std::max(widest, std::abs(Body()->transform().rotation()));
    lowestEye = std::min(lowestEye, EyeHeight());
    poses.insert(Pose());
  });
  EXPECT_LT(frames, 180) << "he lands again";
  EXPECT_EQ(HeroC()->extraJump, HeroC()->extraJumpValue);
  for (const char* tuck : {"tuck0", "tuck1", "tuck2", "tuck3", "tuck4"}) EXPECT_TRUE(poses.count(tuck)) << tuck;
  // The whole figure never turned more than the bound; the roll is in the poses, so the head stays up.
  EXPECT_LE(widest, kMaxTurn);
  EXPECT_GT(lowestEye, 0.1f);
}

TEST_F(HeroMotionTest, EachMoveShowsItsPosesAndTheTransitionsStillHold) {
  LoadLevel();
  EXPECT_EQ(Pose(), "orvalen") << "he stands until the run starts";
  HeroC()->StartRun();
  Manager()->isPaused = false;
  std::set<std::string> stride;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    stride.insert(Pose());
  }
  EXPECT_TRUE(Anim()->IsInState("run"));
  EXPECT_EQ(stride.size(), 8u) << "a stride of eight poses";

  // A slash is the sword's own animation: the stride goes on under it.
  HeroC()->Slash();
  Frames(3);
  EXPECT_TRUE(HeroC()->swordAnim->IsInState("slash"));
  EXPECT_TRUE(Anim()->IsInState("run"));
  EXPECT_EQ(Pose().rfind("run", 0), 0u);
  Frames(20);
  EXPECT_TRUE(HeroC()->swordAnim->IsInState("idle"));

  Press();
  Frames(2);
  EXPECT_TRUE(Anim()->IsInState("jump"));
  EXPECT_EQ(Pose().rfind("jump", 0), 0u);
  Press();
  Frames(2);
  EXPECT_TRUE(Anim()->IsInState("doubleJump"));
  std::vector<std::string> states;
  UntilLanded([&] {
    std::string now = "other";
    for (const char* s : {"doubleJump", "fall", "land"})
      if (Anim()->IsInState(s)) now = s;
    if (states.empty() || states.back() != now) states.push_back(now);
    if (now == "fall") {
      EXPECT_EQ(Pose().rfind("fall", 0), 0u);
    }
  });
  if (states.back() != "land") Frames(1);
  EXPECT_TRUE(Anim()->IsInState("land"));
  EXPECT_EQ(Pose(), "land0");
  if (states.back() != "land") states.push_back("land");
  EXPECT_EQ(states, (std::vector<std::string>{"doubleJump", "fall", "land"}));
  Frames(15);
  EXPECT_TRUE(Anim()->IsInState("run"));

  HeroC()->TakeHit("enemy");
  Frames(2);
  EXPECT_TRUE(Anim()->IsInState("dead"));
  EXPECT_EQ(Pose(), "hurt");
}

TEST_F(HeroMotionTest, TheLandingSquashesWhatIsDrawnAndRaisesTheWorldsDust) {
  LoadLevel();
  auto burst = engine_->assets().Load<Prefab>("Prefabs/Effects/ForestLandBurst");
  ASSERT_TRUE(burst.ok()) << burst.error();
  HeroC()->landParticle = {"Prefabs/Effects/ForestLandBurst", burst.value()};
  StartRun();
  Frames(10);
  auto* box = Hero()->GetComponent<BoxCollider2D>();
  const Vec2 boxSize = box->size;
  Press();
  Frames(5);
  UntilLanded([] {});
  Frames(2);
  EXPECT_TRUE(Anim()->IsInState("land"));
  EXPECT_LT(Body()->transform().localScale().y, 0.9f) << "squashed";
  EXPECT_TRUE(engine_->Find("ForestLandBurst(Clone)") || engine_->Find("ForestLandBurst")) << "the world's dust";
  // What collides is untouched: the hero's own box and scale; the drawn figure carries no collider.
  EXPECT_EQ(box->size, boxSize);
  EXPECT_EQ(Hero()->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(Body()->GetComponentInChildren<Collider2D>(), nullptr);
  Frames(20);
  EXPECT_NEAR(Body()->transform().localScale().y, 1, 0.04) << "and springs back";
}

TEST_F(HeroMotionTest, TheScarfTrailsLiftsFluttersAndSettles) {
  LoadLevel();
  StartRun();
  Frames(60);
  HeroMotion& m = *Motion();
  const Vec3 knot = m.scarfAnchor->transform().position();
  for (auto& tail : m.scarf) EXPECT_LT(tail->transform().position().x, knot.x + 1e-4f) << "behind him";
  // Over a stride the running tails droop a little and wave.
  float runLow = 1e9f, runHigh = -1e9f;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    runLow = std::min(runLow, m.scarfLift);
    runHigh = std::max(runHigh, m.scarfLift);
  }
  EXPECT_GT(runLow, -40);
  EXPECT_LT(runHigh, 10);
  EXPECT_GT(runHigh - runLow, 2) << "it flutters";

  Press();
  Frames(3);
  float rising = -1e9f, falling = -1e9f;
  UntilLanded([&] {
    const float vy = HeroC()->body->velocity().y;
    if (vy > 4) rising = std::max(rising, m.scarfLift);
    if (vy < -6) falling = std::max(falling, m.scarfLift);
  });
  EXPECT_GT(rising, runHigh) << "lifts on the way up";
  EXPECT_GT(falling, rising) << "streams up on the way down";

  // Stopped (as at the goal), the tails come down and hang below the knot.
  HeroC()->EndRun();
  Seconds(1.5f);
  EXPECT_LT(m.scarfLift, -60);
  const Vec3 still = m.scarfAnchor->transform().position();
  EXPECT_LT(m.scarf.back()->transform().position().y, still.y - 0.4f);
}

TEST_F(HeroMotionTest, AKillFlashesTheFigureWhiteForAMomentAndItsColoursReturn) {
  LoadLevel();
  const Vec3 at = HeroC()->transform().position();
  RecordingEnemy& tough = AddEnemy("Enemy", at.x + 6, at.y);  // takes the hit and lives
  FragileEnemy& fragile = AddFragile(at.x + 14, at.y);
  StartRun();
  HeroMotion& m = *Motion();
  auto wears = [&](const std::shared_ptr<Material>& mat) {
    for (SpriteRenderer* r : m.FlashedSprites())
      if (r->sharedMaterial() != mat) return false;
    return true;
  };
  SlashAt(at.x + 6);
  Seconds(0.3f);
  EXPECT_EQ(tough.hits, 1);
  EXPECT_EQ(m.flashCountdown, 0) << "a hit that kills nothing does not flash";

  SlashAt(at.x + 14);
  bool flashed = false;
  for (int i = 0; i < 20 && !flashed; ++i) {
    Frames(1);
    flashed = fragile.isDead && m.flashCountdown > 0;
  }
  ASSERT_TRUE(flashed);
  Frames(1);
  ASSERT_TRUE(Figure()->sharedMaterial());
  EXPECT_EQ(Figure()->sharedMaterial()->Shader(), ShaderKind::FlashLight);
  EXPECT_GT(Figure()->sharedMaterial()->amount, 0.2f);
  Seconds(m.flashTime + 0.05f);
  EXPECT_EQ(m.flashCountdown, 0);
  EXPECT_TRUE(wears(HeroC()->defaultMaterial)) << "the hero's own colours are back";

  // In the shadow form the flash gives the shadow back, not the plain colours.
  HeroC()->PickPower("shadow");
  Frames(2);
  m.FlashOnKill();
  Frames(2);
  EXPECT_EQ(Figure()->sharedMaterial()->Shader(), ShaderKind::FlashLight);
  Seconds(m.flashTime + 0.05f);
  EXPECT_TRUE(HeroC()->isShadowed);
  EXPECT_TRUE(wears(HeroC()->shadowMaterial));
}

// Everything a run of the level leaves that the game reads, frame by frame: the camera's transform,
// the hero's place, the random generator; and what the picture's shake drew.
struct Trace {
  std::vector<Vec3> camera, hero;
  std::vector<Vec2> drawn;
  uint64_t random = 0;
  int hits = 0;
};

class BossHitShake : public HeroMotionTest {
 protected:
  // A fresh engine and level; the hero strikes a foe tagged `tag` 6 units ahead, then runs on.
  Trace Run(const std::string& tag) {
    engine_ = NewEngine();
    auto storage = StorageService::Open(data_.path(), engine_->assets().root(), &engine_->log());
    EXPECT_TRUE(storage.ok());
    engine_->AddSystem(std::move(storage).value());
    AddDeviceService(*engine_);
    EXPECT_TRUE(RegisterServices(*engine_).ok());
    LoadLevel();
    const Vec3 at = HeroC()->transform().position();
    RecordingEnemy& foe = AddEnemy(tag, at.x + 6, at.y);
    StartRun();
    SlashAt(at.x + 6);
    Trace t;
    Camera* camera = Camera::Main(*engine_);
    for (int i = 0; i < 45; ++i) {
      Frames(1);
      t.camera.push_back(camera->transform().position());
      t.hero.push_back(HeroC()->transform().position());
      t.drawn.push_back(camera->drawOffset);
    }
    t.random = engine_->random().state();
    t.hits = foe.hits;
    return t;
  }
};

TEST_F(BossHitShake, ShakesThePictureBrieflyAndNeverTheCamera) {
  const Trace boss = Run("Boss");
  const Trace foe = Run("Enemy");
  ASSERT_EQ(boss.hits, 1);
  ASSERT_EQ(foe.hits, 1);
  float most = 0;
  for (const Vec2& d : boss.drawn) most = std::max(most, d.Length());
  EXPECT_GT(most, 0.03f) << "the picture jolts";
  EXPECT_LE(most, 0.1f + 1e-4f);
  EXPECT_EQ(boss.drawn.back(), (Vec2{0, 0})) << "and settles within a fifth of a second";
  for (const Vec2& d : foe.drawn) EXPECT_EQ(d, (Vec2{0, 0})) << "a common foe shakes nothing";
  // Frame by frame the two runs are the same run for everything the game reads.
  EXPECT_EQ(boss.camera, foe.camera);
  EXPECT_EQ(boss.hero, foe.hero);
  EXPECT_EQ(boss.random, foe.random);
}

TEST_F(BossHitShake, EndsInRealTimeUnderThePauseToo) {
  LoadLevel();
  auto* view = Camera::Main(*engine_)->GetComponent<CameraController>();
  engine_->time().timeScale = 0;
  view->KickView(0.2f, 0.1f);
  Frames(2);
  EXPECT_NE(Camera::Main(*engine_)->drawOffset, (Vec2{0, 0}));
  Frames(12);
  EXPECT_EQ(view->kickCountdown, 0);
  EXPECT_EQ(Camera::Main(*engine_)->drawOffset, (Vec2{0, 0}));
}

}  // namespace
}  // namespace orv::test
