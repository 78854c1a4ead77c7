#include <cstdio>
#include <deque>
#include <fstream>
#include <unordered_map>

#include "app/collider_box.h"
#include "app/game_runner.h"
#include "app/state_hash.h"
#include "app/level_status.h"
#include "app/tools.h"
#include "game/enemies/enemy.h"
#include "game/hero/hero_controller.h"
#include "game/level/game_play_manager.h"
#include "game/level/spike.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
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
// A boss keeps pace with the hero, so a light ball fired at one well ahead still reaches it; the
// sword's area spans from under the hero's centre to above it.
constexpr float kLightBallBossReach = 16.0f;
constexpr float kSwordBelow = 0.8f;
constexpr float kSwordAbove = 0.9f;
constexpr float kDangerMargin = 0.2f;
constexpr float kDangerHorizon = 1.5f;  // game seconds looked ahead for a danger's path
constexpr float kLastMoment = 0.2f;     // a danger this close (game seconds) is jumped at any rate
// A danger this close (game seconds) that one jump cannot clear is met with both: the first now, the
// second once it clears what is left.
constexpr float kBothJumpsMoment = 0.45f;
constexpr int kJumpGapFrames = 9;  // the autopilot's frames between two presses of jump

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
  // A living foe (tagged "Enemy", not dying) at the hero's height within reach of what the hero holds,
  // or a boss's hittable body (tagged "Boss") that the sword's area or the light ball's line meets.
  bool WantsAction(Engine& engine) {
    HeroController* hero = LiveHero();
    if (!hero) return false;
    const Vec2 p = hero->body->position();
    const float reach = hero->powerUp == "lightball" ? kLightBallReach : hero->powerUp == "blast" ? kBlastReach : kSwordReach;
    for (Enemy* enemy : engine.FindObjectsOfType<Enemy>()) {
      GameObject& o = enemy->gameObject();
      if (enemy->isDead || o.layer() == PhysicsLayer(engine, Enemy::kDyingLayer)) continue;
      if (o.CompareTag("Boss")) {
        if (StrikesBoss(*hero, o)) return true;
        continue;
      }
      if (!o.CompareTag("Enemy")) continue;
      Vec2 at = o.transform().position().xy();
      if (auto* body = o.GetComponent<Rigidbody2D>()) at = at + body->velocity() * kLookAheadSeconds;
      const float ahead = at.x - (p.x + kHalfWidth);
      if (ahead > -0.5f && ahead < reach && std::abs(at.y - p.y) < 1.6f) return true;
    }
    return false;
  }

  // Called once a frame before the decisions: where each danger has been against the hero over the
  // last frames, to tell how it closes in. Measured against the hero and averaged, since a boss's
  // bullets ride with the camera, which follows the hero in physics steps that fall unevenly on frames.
  void Observe(Engine& engine) {
    constexpr size_t kSamples = 16;
    HeroController* hero = LiveHero();
    std::unordered_map<const Enemy*, std::deque<std::pair<float, Vec2>>> seen;
    if (hero) {
      const float now = static_cast<float>(engine.time().time);
      const Vec2 p = hero->body->position();
      for (Enemy* enemy : engine.FindObjectsOfType<Enemy>()) {
        if (!IsDanger(*enemy)) continue;
        auto& track = seen[enemy];
        if (auto it = history_.find(enemy); it != history_.end()) track = std::move(it->second);
        track.emplace_back(now, enemy->transform().position().xy() - p);
        if (track.size() > kSamples) track.pop_front();
      }
    }
    history_ = std::move(seen);
    closing_.clear();
    for (const auto& [enemy, track] : history_) {
      const float span = track.back().first - track.front().first;
      closing_[enemy] = span > 0 ? (track.back().second - track.front().second) * (1 / span) : Vec2{};
    }
  }

  bool WantsJump(Engine& engine) {
    HeroController* hero = LiveHero();
    auto* physics = engine.GetSystem<PhysicsWorld>();
    if (!hero || !physics) return false;
    const Vec2 p = hero->body->position();
    const float feet = p.y - kFeet;
    const float vy = hero->body->velocity().y;
    // A danger in the way (a boss's bullet): jump when staying the course meets it and a jump now
    // clears it, on the ground or with the jump left in the air.
    if (hero->isGrounded || hero->extraJump > 0) {
      const float gravity = physics->settings().gravity.y * hero->body->gravityScale;
      const float groundFeet = hero->isGrounded ? feet : GroundTopAt(*physics, p.x, feet);
      const float stay = FirstHit(engine, p, hero->body->velocity().y, gravity, groundFeet);
      if (stay < kDangerHorizon) {
        // Jump when that clears everything in sight, or, with the danger upon him, when it at least
        // puts it off (the jump left may clear the rest).
        const float jump = FirstHit(engine, p, hero->jumpForce, gravity, groundFeet);
        if (jump >= kDangerHorizon) return true;
        if (hero->isGrounded && hero->extraJump > 1 && stay < kBothJumpsMoment) {
          const float frame = engine.time().timeScale / 60;
          for (int k = kJumpGapFrames; k <= 40; ++k)
            if (FirstHit(engine, p, hero->jumpForce, gravity, groundFeet, hero->jumpForce, k * frame) >= kDangerHorizon)
              return true;
        }
        if (stay < kLastMoment && jump > stay + 0.1f) return true;
      }
    }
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
  // Harmful, alive, and not a common foe (those the sword strikes): a boss's bullet, a boss's body.
  static bool IsDanger(const Enemy& enemy) {
    const GameObject& o = enemy.gameObject();
    return enemy.isHarm && !enemy.isDead && o.layer() != PhysicsLayer(o.engine(), Enemy::kDyingLayer) && !o.CompareTag("Enemy");
  }

  // Whether the sword's area (no power) or the light ball's line (holding one) meets the boss's body.
  static bool StrikesBoss(const HeroController& hero, GameObject& boss) {
    const auto box = ColliderBox(boss);
    if (!box) return false;
    const Vec2 p = hero.body->position();
    if (box->max.y < p.y - kSwordBelow || box->min.y > p.y + kSwordAbove) return false;
    const float ahead = box->min.x - (p.x + kHeroHalfWidth);
    if (hero.powerUp == "lightball") return box->max.x > p.x && ahead < kLightBallBossReach;
    if (hero.powerUp == "blast") return ahead < kBlastReach;
    return box->max.x > p.x && ahead < kSwordReach - 0.5f;
  }

  // Game seconds until the hero, from `p` rising at `vy` (falling under `gravity`, landing at
  // `groundFeet`, and jumping again at `secondJumpAt` with `secondJump` when given), first touches a
  // danger closing in as it was seen to; a large value when none does. Worked in the hero's frame:
  // he keeps his x, the dangers move by how they close in.
  float FirstHit(Engine& engine, Vec2 p, float vy, float gravity, float groundFeet, float secondJump = 0,
                 float secondJumpAt = 1e9f) const {
    constexpr float kStep = 1.0f / 60;
    float first = 1e9f;
    for (Enemy* enemy : engine.FindObjectsOfType<Enemy>()) {
      auto v = closing_.find(enemy);
      if (v == closing_.end()) continue;
      auto box = ColliderBox(enemy->gameObject());
      if (!box) continue;
      float y = p.y, vel = vy;
      Box danger = *box;
      for (float t = 0; t < std::min(first, kDangerHorizon); t += kStep) {
        const Box hero{{p.x - kHeroHalfWidth - kDangerMargin, y - kHeroHalfHeight - kDangerMargin},
                       {p.x + kHeroHalfWidth + kDangerMargin, y + kHeroHalfHeight + kDangerMargin}};
        if (hero.Overlaps(danger)) {
          first = t;
          break;
        }
        if (t < secondJumpAt && t + kStep >= secondJumpAt) vel = secondJump;
        vel += gravity * kStep;
        y += vel * kStep;
        if (!std::isnan(groundFeet) && y - kFeet < groundFeet && vel < 0) {
          y = groundFeet + kFeet;
          vel = 0;
        }
        danger.min = danger.min + v->second * kStep;
        danger.max = danger.max + v->second * kStep;
      }
    }
    return first;
  }

  std::unordered_map<const Enemy*, std::deque<std::pair<float, Vec2>>> history_;
  std::unordered_map<const Enemy*, Vec2> closing_;  // game units a second, against the hero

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
  GameRunner runner(ToolRunOptions(assetsRoot));
  if (Status s = runner.Load(level); !s.ok()) {
    err << "orvalen: " << s.error() << "\n";
    return 1;
  }
  Replay replay;
  replay.scene = level;
  replay.seed = runner.options().seed;
  constexpr int kStartFrame = 30;
  constexpr int kMaxFrames = 60 * 240;
  Autopilot pilot;
  int clearedAt = 0;
  int lastJump = -100;
  int lastAction = -100;
  constexpr int kActionFrames = 17;  // the hero's cool-down of 0.25 game s, and a frame
  for (int frame = 1; frame <= kMaxFrames; ++frame) {
    // Decide on what the previous frame showed; the press lands in this frame.
    pilot.Observe(runner.engine());
    if (frame == kStartFrame || (frame - lastJump >= kJumpGapFrames && pilot.WantsJump(runner.engine()))) {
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
  // The inputs are written; a second run records the state hashes as --verify will play it.
  if (int hashed = WriteStateHashes(assetsRoot, file, out, err); hashed != 0) return hashed;
  out << "wrote " << file.string() << ": " << level << " cleared at frame " << clearedAt << " with "
      << replay.jump.size() << " jumps and " << replay.action.size() << " actions\n";
  return 0;
}

}  // namespace orv
