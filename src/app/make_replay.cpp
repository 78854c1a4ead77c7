#include <cstdio>
#include <fstream>

#include "app/game_runner.h"
#include "app/level_status.h"
#include "app/tools.h"
#include "game/enemies/enemy.h"
#include "game/hero/hero_controller.h"
#include "game/level/game_play_manager.h"
#include "game/level/spike.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/scene/engine.h"

namespace orv {

namespace {

constexpr uint32_t kGroundMask = 1u << 11;
constexpr float kFeet = 0.75f;  // the hero's half height
constexpr float kFallOut = -12;  // below this the level's FallOutOfLevel ends the run
constexpr float kHalfWidth = 0.3f;
// How far ahead of the hero's front a foe is struck: the sword's reach, the light ball's flight (it
// crosses 24 units in its second, so a foe well ahead is hit before the hero arrives) and the blast's
// radius. A foe rolling toward the hero closes faster, so its reach is measured a few frames early.
constexpr float kSwordReach = 1.6f;
constexpr float kLightBallReach = 9.0f;
constexpr float kBlastReach = 1.4f;
constexpr float kLookAheadSeconds = 0.1f;

// The top of the ground under world x, searched from `fromY` down; NaN when there is none.
float GroundTopAt(const PhysicsWorld& physics, float x, float fromY) {
  auto hit = physics.Raycast({x, fromY}, {0, -1}, 30, kGroundMask);
  return hit ? hit->point.y : std::numeric_limits<float>::quiet_NaN();
}

HeroController* LiveHero() {
  GamePlayManager* manager = GamePlayManager::Instance.get();
  GameObject* heroObject = manager ? manager->hero.get() : nullptr;
  auto* hero = heroObject ? heroObject->GetComponent<HeroController>() : nullptr;
  if (!hero || !hero->isBattle || hero->isDead || !hero->body) return nullptr;
  return hero;
}

// What a careful player does: jump just before a pit, a step up or a row of spikes, jump again in the
// air when there is no ground to land on ahead, and strike a foe in its way.
class Autopilot {
 public:
  // A living foe (tagged "Enemy", not dying) at the hero's height within reach of what the hero holds.
  bool WantsAction(Engine& engine) {
    HeroController* hero = LiveHero();
    if (!hero) return false;
    const Vec2 p = hero->body->position();
    const float reach = hero->powerUp == "lightball" ? kLightBallReach : hero->powerUp == "blast" ? kBlastReach : kSwordReach;
    for (Enemy* enemy : engine.FindObjectsOfType<Enemy>()) {
      GameObject& o = enemy->gameObject();
      if (enemy->isDead || !o.CompareTag("Enemy") || o.layer() == Enemy::kDyingLayer) continue;
      Vec2 at = o.transform().position().xy();
      if (auto* body = o.GetComponent<Rigidbody2D>()) at = at + body->velocity() * kLookAheadSeconds;
      const float ahead = at.x - (p.x + kHalfWidth);
      if (ahead > -0.5f && ahead < reach && std::abs(at.y - p.y) < 1.6f) return true;
    }
    return false;
  }

  bool WantsJump(Engine& engine) {
    HeroController* hero = LiveHero();
    auto* physics = engine.GetSystem<PhysicsWorld>();
    if (!hero || !physics) return false;
    const Vec2 p = hero->body->position();
    const float feet = p.y - kFeet;
    const float vy = hero->body->velocity().y;
    if (hero->isGrounded) {
      for (float ahead = 0.8f; ahead <= 2.0f; ahead += 0.2f) {
        const float top = GroundTopAt(*physics, p.x + ahead, p.y + 6);
        if (std::isnan(top) || top < feet - 1.0f) return true;  // a pit
        if (top > feet + 0.3f) return true;                      // a step up
      }
      for (Spike* spike : engine.FindObjectsOfType<Spike>()) {
        auto* box = spike->GetComponent<BoxCollider2D>();
        const float halfWidth = box ? box->size.x / 2 : 0.5f;
        const float ahead = spike->transform().position().x - halfWidth - (p.x + kHalfWidth);
        if (ahead > 0.4f && ahead < 1.6f) return true;
      }
      return false;
    }
    // Falling with nothing to land on: use the jump that is left.
    if (vy < -2 && hero->extraJump > 0) {
      const float gravity = physics->settings().gravity.y * hero->body->gravityScale;
      return !FallLands(*physics, {p.x, feet}, hero->body->velocity(), gravity);
    }
    return false;
  }

 private:
  // Whether the feet, carried on along the arc they are on, come down on ground before they fall
  // out of the level. Following the arc (not just looking below) tells a drop onto lower ground from
  // a pit, and sees that a fall at a ledge's side misses its top.
  static bool FallLands(const PhysicsWorld& physics, Vec2 feet, Vec2 velocity, float gravity) {
    constexpr float kStep = 1.0f / 60;
    constexpr float kFeetHalfWidth = 0.35f;  // the ground detector's half width
    for (int i = 0; i < 180 && feet.y > kFallOut; ++i) {
      velocity.y += gravity * kStep;
      const Vec2 next = feet + velocity * kStep;
      for (float side : {-kFeetHalfWidth, kFeetHalfWidth})
        if (physics.Raycast({next.x + side, feet.y}, {0, -1}, feet.y - next.y + 0.05f, kGroundMask)) return true;
      feet = next;
    }
    return false;
  }
};

}  // namespace

int RunMakeReplay(const std::filesystem::path& assetsRoot, const std::string& level, const std::filesystem::path& file,
                  std::ostream& out, std::ostream& err) {
  RunnerOptions options;
  options.assetsRoot = assetsRoot;
  options.echoLog = false;
  GameRunner runner(options);
  if (Status s = runner.Load(level); !s.ok()) {
    err << "orvalen: " << s.error() << "\n";
    return 1;
  }
  Replay replay;
  replay.scene = level;
  replay.seed = options.seed;
  constexpr int kStartFrame = 30;
  constexpr int kMaxFrames = 60 * 240;
  Autopilot pilot;
  int clearedAt = 0;
  int lastJump = -100;
  int lastAction = -100;
  constexpr int kActionFrames = 17;  // the hero's cool-down of 0.25 game s, and a frame
  for (int frame = 1; frame <= kMaxFrames; ++frame) {
    // Decide on what the previous frame showed; the press lands in this frame.
    if (frame == kStartFrame || (frame - lastJump > 8 && pilot.WantsJump(runner.engine()))) {
      replay.jump.insert(frame);
      if (frame != kStartFrame) lastJump = frame;
    }
    if (frame - lastAction >= kActionFrames && pilot.WantsAction(runner.engine())) {
      replay.action.insert(frame);
      lastAction = frame;
    }
    runner.SetReplay(replay);
    runner.RunFrame();
    const LevelStatus status = ReadLevelStatus(runner.engine());
    if (!clearedAt && status.cleared.value_or(false)) clearedAt = frame;
    if (clearedAt && frame >= clearedAt + 60) break;
    if (runner.engine().log().Contains("fell out of the level")) break;
    if (!clearedAt && frame > kStartFrame + 60) {
      // Killed (by a foe, spikes or a pit): there is no run left to finish.
      GamePlayManager* manager = GamePlayManager::Instance.get();
      GameObject* heroObject = manager ? manager->hero.get() : nullptr;
      auto* hero = heroObject ? heroObject->GetComponent<HeroController>() : nullptr;
      if (!hero || hero->isDead) {
        if (heroObject) err << "orvalen: the hero died at x " << heroObject->transform().position().x << "\n";
        break;
      }
    }
  }
  replay.frames = runner.framesRun();
  if (!clearedAt) {
    err << "orvalen: the autopilot did not clear " << level << " (stopped at frame " << runner.framesRun() << ")\n";
    for (const auto& line : runner.engine().log().Lines()) err << "  " << line << "\n";
    return 1;
  }
  nlohmann::json doc = {{"scene", replay.scene}, {"seed", replay.seed}, {"frames", replay.frames},
                        {"jump", replay.jump}, {"action", replay.action}};
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << doc.dump() << "\n";
  out << "wrote " << file.string() << ": " << level << " cleared at frame " << clearedAt << " with "
      << replay.jump.size() << " jumps and " << replay.action.size() << " actions\n";
  return 0;
}

}  // namespace orv
