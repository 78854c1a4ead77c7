#include <cstdio>
#include <fstream>

#include "app/game_runner.h"
#include "app/level_status.h"
#include "app/tools.h"
#include "game/hero/hero_controller.h"
#include "game/level/game_play_manager.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/scene/engine.h"

namespace orv {

namespace {

constexpr uint32_t kGroundMask = 1u << 11;
constexpr float kFeet = 0.75f;  // the hero's half height

// The top of the ground under world x, searched from `fromY` down; NaN when there is none.
float GroundTopAt(const PhysicsWorld& physics, float x, float fromY) {
  auto hit = physics.Raycast({x, fromY}, {0, -1}, 30, kGroundMask);
  return hit ? hit->point.y : std::numeric_limits<float>::quiet_NaN();
}

// What a careful player does: jump just before a pit or a step up, and jump again in the air when
// there is no ground to land on ahead.
class Autopilot {
 public:
  bool WantsJump(Engine& engine) {
    GamePlayManager* manager = GamePlayManager::Instance.get();
    GameObject* heroObject = manager ? manager->hero.get() : nullptr;
    auto* hero = heroObject ? heroObject->GetComponent<HeroController>() : nullptr;
    auto* physics = engine.GetSystem<PhysicsWorld>();
    if (!hero || !physics || !hero->isBattle || hero->isDead || !hero->body) return false;
    const Vec2 p = hero->body->position();
    const float feet = p.y - kFeet;
    const float vy = hero->body->velocity().y;
    if (hero->isGrounded) {
      for (float ahead = 0.8f; ahead <= 2.0f; ahead += 0.2f) {
        const float top = GroundTopAt(*physics, p.x + ahead, p.y + 6);
        if (std::isnan(top) || top < feet - 1.0f) return true;  // a pit
        if (top > feet + 0.3f) return true;                      // a step up
      }
      return false;
    }
    // Falling with nothing to land on: use the jump that is left.
    if (vy < -2 && hero->extraJump > 0) {
      for (float ahead = 0; ahead <= 6; ahead += 1) {
        const float top = GroundTopAt(*physics, p.x + ahead, feet);
        if (!std::isnan(top) && top > feet - 6) return false;
      }
      return true;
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
  for (int frame = 1; frame <= kMaxFrames; ++frame) {
    // Decide on what the previous frame showed; the press lands in this frame.
    if (frame == kStartFrame || (frame - lastJump > 8 && pilot.WantsJump(runner.engine()))) {
      replay.jump.insert(frame);
      if (frame != kStartFrame) lastJump = frame;
    }
    runner.SetReplay(replay);
    runner.RunFrame();
    const LevelStatus status = ReadLevelStatus(runner.engine());
    if (!clearedAt && status.cleared.value_or(false)) clearedAt = frame;
    if (clearedAt && frame >= clearedAt + 60) break;
    if (runner.engine().log().Contains("fell out of the level")) break;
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
      << replay.jump.size() << " jumps\n";
  return 0;
}

}  // namespace orv
