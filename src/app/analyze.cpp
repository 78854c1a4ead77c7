#include "app/analyze.h"

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "app/boss_kinds.h"
#include "app/collider_box.h"
#include "app/game_runner.h"
#include "app/tools.h"
#include "game/enemies/enemy.h"
#include "game/enemies/moving_gear.h"
#include "game/hero/ground_detector.h"
#include "game/hero/hero_controller.h"
#include "game/level/game_play_manager.h"
#include "game/level/goal.h"
#include "game/level/hero_hook.h"
#include "game/level/pit_hole.h"
#include "game/level/spike.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"

namespace orv {

namespace fs = std::filesystem;

namespace {

// How far from the replay's own press the first press is tried: 0.8 s before it, 0.75 s after.
// A window that reaches either end is at least that wide, which no fairness limit comes near.
constexpr int kScanBefore = 48;
constexpr int kScanAfter = 45;
// After the reference run left the answer's last obstacle behind, the hero must stay alive this long
// when the answer meets a foe, a gear or a boss's attack (so one that was not struck has reached him),
// and then stand on the ground (a jump's answer).
constexpr int kSettleFrames = 30;
constexpr int kLandWithin = 120;
// A strike is the answer to a foe that dies within this many frames of it, up to this far ahead.
constexpr int kStrikeFrames = 60;
constexpr float kStrikeReach = 12;
// A thing is on the path when it overlaps the band the running hero fills, with this much room.
constexpr float kBandBelow = 0.3f, kBandAbove = 0.8f;
constexpr float kLookAround = 20;  // only things this near the hero are looked at
constexpr float kHeldBack = 1.0f;  // a hero this far behind the reference run at the judge frame is stuck

// What the analysis reads of the hero after a frame.
struct HeroState {
  bool exists = false, running = false, alive = false, grounded = false, cleared = false;
  float x = 0, y = 0;
};

// Standing on the ground: not rising or falling, with ground just under the feet. The hero's own flag
// is not enough: walking from one ground body onto the next clears it until the next landing.
bool Standing(Engine& engine, const HeroController& hero, Vec2 p) {
  if (std::abs(hero.body->velocity().y) > 0.5f) return false;
  auto* physics = engine.GetSystem<PhysicsWorld>();
  if (!physics) return false;
  const uint32_t ground = 1u << PhysicsLayer(engine, GroundDetector::kGroundLayer);
  for (float side : {-kHeroHalfWidth + 0.05f, kHeroHalfWidth - 0.05f})
    if (physics->Raycast({p.x + side, p.y - kHeroHalfHeight + 0.1f}, {0, -1}, 0.2f, ground)) return true;
  return false;
}

HeroState ReadHero(Engine& engine, Ref<Goal>& goal) {
  HeroState s;
  if (!goal) goal.Reset(engine.FindObjectOfType<Goal>());
  s.cleared = goal && goal->isReached;
  GamePlayManager* manager = GamePlayManager::Instance.get();
  GameObject* heroObject = manager ? manager->hero.get() : nullptr;
  auto* hero = heroObject ? heroObject->GetComponent<HeroController>() : nullptr;
  if (!hero) return s;
  s.exists = true;
  s.running = hero->isBattle;
  s.alive = !hero->isDead || s.cleared;
  const Vec2 p = hero->body ? hero->body->position() : heroObject->transform().position().xy();
  s.grounded = hero->isGrounded || (hero->body && Standing(engine, *hero, p));
  s.x = p.x;
  s.y = p.y;
  return s;
}

bool IsDying(const Enemy& enemy) {
  const GameObject& o = enemy.gameObject();
  return enemy.isDead || o.layer() == PhysicsLayer(o.engine(), Enemy::kDyingLayer);
}

// What kind of obstacle an object is, if any: a pit, thorns, a gear, a common foe, or a harmful thing
// of a boss's (its bullets, waves and seeds). A boss's own body is struck, not passed.
std::optional<ObstacleKind> KindOf(GameObject& o) {
  std::optional<ObstacleKind> kind;
  for (const auto& c : o.components()) {
    Component* comp = c.get();
    if (dynamic_cast<PitHole*>(comp)) return ObstacleKind::Pit;
    if (dynamic_cast<Spike*>(comp)) return ObstacleKind::Thorns;
    if (dynamic_cast<MovingGear*>(comp)) return ObstacleKind::Gear;
    if (auto* enemy = dynamic_cast<Enemy*>(comp)) {
      if (!enemy->isHarm || IsDying(*enemy) || o.CompareTag("Boss")) return std::nullopt;
      kind = o.CompareTag("Enemy") ? ObstacleKind::Enemy : ObstacleKind::BossAttack;
    }
  }
  return kind;
}

bool IsKillable(ObstacleKind kind) { return kind == ObstacleKind::Enemy || kind == ObstacleKind::Gear || kind == ObstacleKind::BossAttack; }

// Everything of the reference run the scans need: the hero after each frame, and the obstacles met.
struct Reference {
  std::vector<HeroState> frames;  // [f]: after frame f; [0]: before the first
  struct Seen {
    Ref<GameObject> object;
    Obstacle obstacle;
    int lastMet = 0;
    int diedAt = 0;       // the frame it was found dead or gone, 0 while it lives
    float aheadAtDeath = 1e9f;
    bool bandAtDeath = false;
    Box lastBox{};
  };
  std::vector<Seen> seen;
  float startX = 0, goalX = 0;
};

// Follows every obstacle near the hero, frame after frame (read only: the game is not touched).
class ObstacleWatch {
 public:
  explicit ObstacleWatch(Reference& ref) : ref_(ref) {}

  void AfterFrame(Engine& engine, int frame, const HeroState& hero) {
    if (!started_) {
      // Thorns that come up later in a level with a boss are the boss's (Grim's tombstones, the
      // mandrake's seeds): those standing from the start are the level's own.
      started_ = true;
      hasBoss_ = BossWatch::Take(engine).hasBoss();
      for (Spike* spike : engine.FindObjectsOfType<Spike>()) firstThorns_.insert(&spike->gameObject());
    }
    if (hero.exists && hero.grounded) runFeet_ = hero.y - kHeroHalfHeight;
    // Things that died or went since the last frame.
    for (auto it = live_.begin(); it != live_.end();) {
      Reference::Seen& s = ref_.seen[it->second];
      GameObject* o = s.object.get();
      Enemy* enemy = o ? o->GetComponent<Enemy>() : nullptr;
      if (!o || !o->activeInHierarchy() || (enemy && IsDying(*enemy))) {
        if (IsKillable(s.obstacle.kind)) {
          s.diedAt = frame;
          s.aheadAtDeath = s.lastBox.min.x - (hero.x + kHeroHalfWidth);
          s.bandAtDeath = InBand(s.lastBox);
        }
        it = live_.erase(it);
      } else {
        ++it;
      }
    }
    if (!hero.exists || !hero.running) return;
    const Box heroBox{{hero.x - kHeroHalfWidth, hero.y - kHeroHalfHeight}, {hero.x + kHeroHalfWidth, hero.y + kHeroHalfHeight}};
    engine.ForEachActiveObject([&](GameObject& o) {
      if (std::abs(o.transform().position().x - hero.x) > kLookAround) return true;
      const auto kind = KindOf(o);
      if (!kind) return true;
      const auto box = ColliderBox(o);
      if (!box) return true;
      size_t index = 0;
      if (auto it = live_.find(&o); it != live_.end() && ref_.seen[it->second].object.get() == &o) {
        index = it->second;
      } else {
        Reference::Seen s;
        s.object.Reset(&o);
        s.obstacle.name = KillerNameOf(o);
        s.obstacle.kind = *kind == ObstacleKind::Thorns && hasBoss_ && !firstThorns_.count(&o) ? ObstacleKind::BossAttack : *kind;
        index = ref_.seen.size();
        ref_.seen.push_back(std::move(s));
        live_[&o] = index;
      }
      Reference::Seen& s = ref_.seen[index];
      s.lastBox = *box;
      const bool overlapsX = box->min.x < heroBox.max.x && heroBox.min.x < box->max.x;
      if (overlapsX && (*kind == ObstacleKind::Pit || InBand(*box))) {
        if (!s.obstacle.metAt) {
          s.obstacle.metAt = frame;
          s.obstacle.x0 = box->min.x;
          s.obstacle.x1 = box->max.x;
        }
        s.lastMet = frame;
        s.obstacle.x0 = std::min(s.obstacle.x0, box->min.x);
        s.obstacle.x1 = std::max(s.obstacle.x1, box->max.x);
      }
      return true;
    });
  }

 private:
  bool InBand(const Box& b) const {
    return b.max.y > runFeet_ - kBandBelow && b.min.y < runFeet_ + 2 * kHeroHalfHeight + kBandAbove;
  }
  Reference& ref_;
  std::unordered_map<GameObject*, size_t> live_;
  float runFeet_ = 0;
  bool started_ = false, hasBoss_ = false;
  std::unordered_set<const GameObject*> firstThorns_;
};

fs::path ScratchFolder(const char* what) {
  static int runs = 0;
  return fs::temp_directory_path() / ("orvalen-analyze-" + std::to_string(::getpid()) + "-" + what + "-" + std::to_string(++runs));
}

// A runner as the replay tools make one: the replay's seed, a scratch data folder, nothing echoed.
Result<std::unique_ptr<GameRunner>> StartRunner(const fs::path& assetsRoot, const fs::path& data, const Replay& replay,
                                                const AnalyzeOptions& options) {
  auto runner = std::make_unique<GameRunner>(ToolRunOptions(assetsRoot, data, replay.seed));
  if (options.prepare) options.prepare(*runner);
  if (Status s = runner->Load(replay.scene); !s.ok()) return Result<std::unique_ptr<GameRunner>>::Fail(s.error());
  runner->SetReplay(replay);
  return Result<std::unique_ptr<GameRunner>>::Ok(std::move(runner));
}

// What one answer's scan needs to know of the reference run.
struct Plan {
  size_t answer = 0;
  bool isAction = false;
  std::vector<int> presses;
  int scanFrom = 0, scanTo = 0;
  int judgeAt = 0;  // the reference run's frame by which all of the answer's obstacles were behind
};

Replay Without(const Replay& replay, const Plan& plan) {
  Replay r = replay;
  auto& set = plan.isAction ? r.action : r.jump;
  for (int p : plan.presses) set.erase(p);
  return r;
}

// Plays on from the runner's state with `replay` pressing, and says whether the hero gets past: alive
// until the judge frame (later by as much as the press came late), not held back there, and (for a
// jump) standing on the ground at or after it.
bool PlaysThrough(GameRunner& runner, const Replay& replay, const Plan& plan, const Reference& ref, int shift,
                  Ref<Goal> goal) {
  runner.SetReplay(replay);
  const int lastPress = plan.presses.back() + shift;
  const int until = std::max(plan.judgeAt + std::max(0, shift), lastPress + 1);
  const int limit = until + kLandWithin;
  const int last = static_cast<int>(ref.frames.size()) - 1;
  bool checkedPlace = false;
  while (true) {
    runner.RunFrame();
    const int t = runner.framesRun();
    const HeroState h = ReadHero(runner.engine(), goal);
    if (h.cleared) return true;
    if (!h.alive) return false;
    if (t >= until && !checkedPlace) {
      if (h.x < ref.frames[static_cast<size_t>(std::min(t, last))].x - kHeldBack) return false;
      checkedPlace = true;
    }
    if (t >= until && (plan.isAction || h.grounded)) return true;
    if (t >= limit) return false;
  }
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

// One judge, forked from the runner's state just before frame `f`: the answer's presses moved to start
// at `f`. '1' passes, '0' does not, '!' a judge that did not finish.
char Judge(GameRunner& runner, const Replay& without, const Plan& plan, const Reference& ref, int f) {
  const pid_t judge = ::fork();
  if (judge == 0) {
    Replay moved = without;
    auto& set = plan.isAction ? moved.action : moved.jump;
    const int shift = f - plan.presses.front();
    for (int p : plan.presses) set.insert(p + shift);
    ::_exit(PlaysThrough(runner, moved, plan, ref, shift, Ref<Goal>()) ? 0 : 1);
  }
  int status = 0;
  if (judge < 0 || ::waitpid(judge, &status, 0) != judge || !WIFEXITED(status) || WEXITSTATUS(status) > 1) return '!';
  return WEXITSTATUS(status) == 0 ? '1' : '0';
}

// A paused copy of the scan at a frame it skipped judging, woken to judge the frames from there up to
// a given one when they turn out to matter, or dismissed.
class Checkpoint {
 public:
  Checkpoint() = default;
  // Forks the copy; it waits, holding the state just before frame `from`.
  static Checkpoint At(GameRunner& runner, const Replay& without, const Plan& plan, const Reference& ref, int from) {
    Checkpoint c;
    int command[2], result[2];
    if (::pipe(command) != 0) return c;
    if (::pipe(result) != 0) {
      ::close(command[0]);
      ::close(command[1]);
      return c;
    }
    c.pid_ = ::fork();
    if (c.pid_ == 0) {
      ::close(command[1]);
      ::close(result[0]);
      int upTo = 0;
      if (::read(command[0], &upTo, sizeof upTo) != static_cast<ssize_t>(sizeof upTo)) ::_exit(0);
      std::string bits;
      for (int f = from; f <= upTo; ++f) {
        bits += Judge(runner, without, plan, ref, f);
        runner.RunFrame();
      }
      ::_exit(WriteAll(result[1], bits) ? 0 : 3);
    }
    ::close(command[0]);
    ::close(result[1]);
    c.command_ = command[1];
    c.result_ = result[0];
    c.from_ = from;
    if (c.pid_ < 0) c.Close();
    return c;
  }
  int from() const { return from_; }
  // Judges frames from..upTo in the copy; one character each (empty when the copy failed).
  std::string Wake(int upTo) {
    if (pid_ <= 0) return "";
    const bool told = ::write(command_, &upTo, sizeof upTo) == static_cast<ssize_t>(sizeof upTo);
    std::string bits = told ? ReadAll(result_) : "";
    Close();
    return bits;
  }
  void Dismiss() { Close(); }

 private:
  void Close() {
    if (command_ >= 0) ::close(command_);
    if (result_ >= 0) ::close(result_);
    command_ = result_ = -1;
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  pid_t pid_ = -1;
  int command_ = -1, result_ = -1;
  int from_ = 0;
};

// The scan process, forked just before frame scanFrom, walks on without the answer. Before the
// replay's own press it judges every 8th frame (counted back from that press), leaving a paused copy
// after each that fails; at the first that passes, the copy judges the frames it skipped. From there on
// every frame is judged, until one past the replay's press fails. So every frame of the window is
// tried, and of the frames before it only as many as show where it begins. Answers one character a
// frame ('?' not tried), then '|' and whether the hero passes with no press at all.
std::string Scan(GameRunner& runner, const Replay& replay, const Plan& plan, const Reference& ref) {
  constexpr int kCoarse = 8;
  const Replay without = Without(replay, plan);
  runner.SetReplay(without);
  // A judge ends in the frame the hero dies, whose end would load the game-over overlay from its file
  // for nothing: here it is an empty scene.
  runner.engine().sceneManager().SetSceneSource("GameOver", nlohmann::json{{"objects", nlohmann::json::array()}});
  Ref<Goal> goal;
  const int own = plan.presses.front();
  std::string bits(static_cast<size_t>(plan.scanTo - plan.scanFrom + 1), '?');
  auto at = [&](int f) -> char& { return bits[static_cast<size_t>(f - plan.scanFrom)]; };
  Checkpoint checkpoint = Checkpoint::At(runner, without, plan, ref, plan.scanFrom);
  bool fine = false;
  for (int f = plan.scanFrom; f <= plan.scanTo; ++f) {
    if (!fine && (own - f) % kCoarse != 0) {
      runner.RunFrame();
      continue;
    }
    at(f) = Judge(runner, without, plan, ref, f);
    if (!fine && at(f) != '1' && f < own) {
      // Not yet: the next paused copy starts after this frame.
      checkpoint.Dismiss();
      runner.RunFrame();
      checkpoint = Checkpoint::At(runner, without, plan, ref, f + 1);
      continue;
    }
    if (!fine) {
      fine = true;
      if (checkpoint.from() < f) {
        const int from = checkpoint.from();
        const std::string skipped = checkpoint.Wake(f - 1);
        if (skipped.size() != static_cast<size_t>(f - from)) return "!";
        for (int k = from; k < f; ++k) at(k) = skipped[static_cast<size_t>(k - from)];
      } else {
        checkpoint.Dismiss();
      }
    } else if (f > own && at(f) != '1') {
      break;  // the window has closed
    }
    runner.RunFrame();
    if (!ReadHero(runner.engine(), goal).alive) break;
  }
  checkpoint.Dismiss();
  // Without any press: does the hero get through all the same?
  const HeroState now = ReadHero(runner.engine(), goal);
  const bool passes = now.alive && PlaysThrough(runner, without, plan, ref, 0, goal);
  return bits + "|" + (passes ? "1" : "0");
}

nlohmann::json ToJson(const LevelAnalysis& a) {
  nlohmann::json obstacles = nlohmann::json::array(), answers = nlohmann::json::array();
  for (const Obstacle& o : a.obstacles)
    obstacles.push_back({o.name, static_cast<int>(o.kind), o.x0, o.x1, o.metAt, o.answer});
  for (const Answer& w : a.answers)
    answers.push_back({w.isAction, w.presses, w.scanFrom, w.scanTo, w.earliest.value_or(0), w.latest.value_or(0),
                       w.earliest.has_value(), w.openBefore, w.openAfter, w.withoutPress, w.earliestX, w.latestX});
  return {{"world", a.world}, {"startX", a.startX}, {"goalX", a.goalX}, {"framesTried", a.framesTried},
          {"obstacles", obstacles}, {"answers", answers}};
}

LevelAnalysis FromJson(const nlohmann::json& j) {
  LevelAnalysis a;
  a.world = j.at("world").get<std::string>();
  a.startX = j.at("startX").get<float>();
  a.goalX = j.at("goalX").get<float>();
  a.framesTried = j.at("framesTried").get<int>();
  for (const auto& o : j.at("obstacles"))
    a.obstacles.push_back({o[0].get<std::string>(), static_cast<ObstacleKind>(o[1].get<int>()), o[2].get<float>(),
                           o[3].get<float>(), o[4].get<int>(), o[5].get<int>()});
  for (const auto& w : j.at("answers")) {
    Answer x;
    x.isAction = w[0].get<bool>();
    x.presses = w[1].get<std::vector<int>>();
    x.scanFrom = w[2].get<int>();
    x.scanTo = w[3].get<int>();
    if (w[6].get<bool>()) {
      x.earliest = w[4].get<int>();
      x.latest = w[5].get<int>();
    }
    x.openBefore = w[7].get<bool>();
    x.openAfter = w[8].get<bool>();
    x.withoutPress = w[9].get<bool>();
    x.earliestX = w[10].get<float>();
    x.latestX = w[11].get<float>();
    a.answers.push_back(std::move(x));
  }
  return a;
}

}  // namespace

std::vector<Result<LevelAnalysis>> AnalyzeReplays(const fs::path& assetsRoot, const std::vector<Replay>& replays, int jobs) {
  using R = Result<LevelAnalysis>;
  std::vector<R> results(replays.size(), R::Fail("not analysed"));
  if (replays.size() == 1) {
    AnalyzeOptions options;
    options.jobs = jobs;
    results[0] = AnalyzeReplay(assetsRoot, replays[0], options);
    return results;
  }
  struct Running {
    size_t world;
    int fd;
  };
  std::map<pid_t, Running> running;
  auto collect = [&] {
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    if (pid <= 0) return;
    auto it = running.find(pid);
    if (it == running.end()) return;
    const std::string text = ReadAll(it->second.fd);
    ::close(it->second.fd);
    R& result = results[it->second.world];
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || doc.is_discarded()) {
      result = R::Fail("the analysis of " + replays[it->second.world].scene + " did not finish");
    } else if (doc.contains("error")) {
      result = R::Fail(doc["error"].get<std::string>());
    } else {
      try {
        result = R::Ok(FromJson(doc));
      } catch (const nlohmann::json::exception& e) {
        result = R::Fail(std::string("the analysis of ") + replays[it->second.world].scene + " came back unreadable: " + e.what());
      }
    }
    running.erase(it);
  };
  // The longest first (by presses), so that the last to finish is a short one. What a world sends back
  // is a few kilobytes, well within what a pipe holds until it is read.
  std::vector<size_t> order(replays.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return replays[a].jump.size() + replays[a].action.size() > replays[b].jump.size() + replays[b].action.size();
  });
  for (size_t i : order) {
    while (static_cast<int>(running.size()) >= std::max(1, jobs)) collect();
    int fds[2];
    if (::pipe(fds) != 0) {
      results[i] = R::Fail(std::string("cannot make a pipe: ") + std::strerror(errno));
      continue;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      AnalyzeOptions options;
      options.jobs = 1;  // the other worlds use the other cores
      auto analysis = AnalyzeReplay(assetsRoot, replays[i], options);
      const nlohmann::json doc = analysis.ok() ? ToJson(analysis.value()) : nlohmann::json{{"error", analysis.error()}};
      ::_exit(WriteAll(fds[1], doc.dump()) ? 0 : 3);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      results[i] = R::Fail(std::string("cannot fork: ") + std::strerror(errno));
      continue;
    }
    running[pid] = {i, fds[0]};
  }
  while (!running.empty()) collect();
  return results;
}

const char* ObstacleKindName(ObstacleKind kind) {
  switch (kind) {
    case ObstacleKind::Pit: return "pit";
    case ObstacleKind::Thorns: return "thorns";
    case ObstacleKind::Enemy: return "enemy";
    case ObstacleKind::Gear: return "gear";
    case ObstacleKind::BossAttack: return "boss attack";
  }
  return "?";
}

int LevelAnalysis::Tightest() const {
  int best = -1;
  std::vector<bool> used(answers.size(), false);
  for (const Obstacle& o : obstacles)
    if (o.answer >= 0) used[static_cast<size_t>(o.answer)] = true;
  for (size_t i = 0; i < answers.size(); ++i) {
    if (!used[i] || answers[i].withoutPress) continue;
    if (best < 0 || answers[i].Frames() < answers[static_cast<size_t>(best)].Frames()) best = static_cast<int>(i);
  }
  return best;
}

Result<LevelAnalysis> AnalyzeReplay(const fs::path& assetsRoot, const Replay& replay, const AnalyzeOptions& options) {
  using R = Result<LevelAnalysis>;
  LevelAnalysis analysis;
  analysis.world = replay.scene;
  Reference ref;
  std::error_code ec;

  // The reference run: the hero after every frame, and every obstacle he met.
  {
    const fs::path data = ScratchFolder("reference");
    auto made = StartRunner(assetsRoot, data, replay, options);
    if (!made.ok()) return R::Fail(made.error());
    GameRunner& runner = *made.value();
    Engine& engine = runner.engine();
    if (GameObject* spawn = engine.Find("HeroSpawnPoint")) ref.startX = spawn->transform().position().x;
    if (GameObject* goal = engine.Find("Goal")) ref.goalX = goal->transform().position().x;
    ObstacleWatch watch(ref);
    Ref<Goal> goal;
    ref.frames.push_back(ReadHero(engine, goal));
    for (int frame = 1; frame <= replay.frames; ++frame) {
      runner.RunFrame();
      ref.frames.push_back(ReadHero(engine, goal));
      watch.AfterFrame(engine, frame, ref.frames.back());
    }
    made.value().reset();
    fs::remove_all(data, ec);
  }
  analysis.startX = ref.startX;
  analysis.goalX = ref.goalX;
  const auto& frames = ref.frames;
  const int last = static_cast<int>(frames.size()) - 1;

  // The answers: a jump made on the ground, with any jump taken before he lands again; every action.
  std::vector<Plan> plans;
  std::vector<int> landing;  // per plan: the frame the reference run stood on the ground again
  auto landAfter = [&](int press) {
    int t = press;
    while (t < last && frames[t].grounded) ++t;  // the feet leave the ground a frame or two late
    while (t < last && !frames[t].grounded) ++t;
    return t;
  };
  for (int p : replay.jump) {
    if (p < 2 || p > last || !frames[p - 1].running || !frames[p - 1].alive) continue;  // the press that starts the run
    if (!plans.empty() && !plans.back().isAction && p - 1 < landing.back()) {
      plans.back().presses.push_back(p);
      landing.back() = landAfter(p);
      continue;
    }
    plans.push_back({.isAction = false, .presses = {p}});
    landing.push_back(landAfter(p));
  }
  for (int p : replay.action) {
    if (p < 2 || p > last || !frames[p - 1].running || !frames[p - 1].alive) continue;
    plans.push_back({.isAction = true, .presses = {p}});
    landing.push_back(p);
  }

  // Which answer each obstacle was met under; a foe struck dead belongs to the strike.
  std::vector<int> judgeAt(plans.size(), 0);
  std::vector<bool> meetsMover(plans.size(), false);
  for (size_t i = 0; i < plans.size(); ++i) judgeAt[i] = landing[i];
  for (Reference::Seen& s : ref.seen) {
    Obstacle& o = s.obstacle;
    int answer = -1;
    int behindAt = s.lastMet;
    if (o.metAt) {
      for (size_t i = 0; i < plans.size(); ++i)
        if (!plans[i].isAction && s.lastMet >= plans[i].presses.front() && o.metAt <= landing[i]) answer = static_cast<int>(i);
    }
    if (answer < 0 && s.diedAt && IsKillable(o.kind) && s.bandAtDeath && s.aheadAtDeath < kStrikeReach &&
        (!o.metAt || o.metAt >= s.diedAt - 1)) {
      for (size_t i = 0; i < plans.size(); ++i)
        if (plans[i].isAction && plans[i].presses.front() <= s.diedAt && s.diedAt <= plans[i].presses.front() + kStrikeFrames)
          answer = static_cast<int>(i);
      if (answer >= 0) {
        behindAt = s.diedAt;
        o.metAt = s.diedAt;
        o.x0 = s.lastBox.min.x;
        o.x1 = s.lastBox.max.x;
      }
    }
    if (!o.metAt) continue;  // never on the hero's path
    o.answer = answer;
    if (answer >= 0) {
      judgeAt[static_cast<size_t>(answer)] = std::max(judgeAt[static_cast<size_t>(answer)], behindAt + 1);
      if (IsKillable(o.kind)) meetsMover[static_cast<size_t>(answer)] = true;
    }
    analysis.obstacles.push_back(o);
  }
  std::sort(analysis.obstacles.begin(), analysis.obstacles.end(),
            [](const Obstacle& a, const Obstacle& b) { return a.metAt < b.metAt; });

  // Keep the answers that meet an obstacle, in press order, and the frames each may be tried at:
  // never before the previous answer of the same control, nor so late that it passes the next one.
  std::vector<bool> used(plans.size(), false);
  for (const Obstacle& o : analysis.obstacles)
    if (o.answer >= 0) used[static_cast<size_t>(o.answer)] = true;
  int runStart = 1;
  while (runStart < last && !frames[runStart].running) ++runStart;
  std::vector<size_t> order;
  for (size_t i = 0; i < plans.size(); ++i) order.push_back(i);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return plans[a].presses.front() < plans[b].presses.front(); });
  std::vector<int> renumber(plans.size(), -1);
  std::vector<Plan> kept;
  for (size_t i : order) {
    Plan& plan = plans[i];
    const int first = plan.presses.front(), lastPress = plan.presses.back();
    int previous = runStart, next = last;
    for (const Plan& other : plans) {
      if (other.isAction != plan.isAction || &other == &plan) continue;
      if (other.presses.back() < first) previous = std::max(previous, other.presses.back());
      if (other.presses.front() > lastPress) next = std::min(next, other.presses.front());
    }
    plan.scanFrom = std::max({first - kScanBefore, previous + 1, runStart + 1});
    plan.scanTo = std::max(first, std::min(first + kScanAfter, next - 1 - (lastPress - first)));
    plan.judgeAt = std::min(judgeAt[i] + (meetsMover[i] ? kSettleFrames : 0), last);
    if (!used[i]) continue;
    renumber[i] = static_cast<int>(kept.size());
    plan.answer = kept.size();
    kept.push_back(plan);
    Answer a;
    a.isAction = plan.isAction;
    a.presses = plan.presses;
    a.scanFrom = plan.scanFrom;
    a.scanTo = plan.scanTo;
    analysis.answers.push_back(a);
  }
  for (Obstacle& o : analysis.obstacles)
    if (o.answer >= 0) o.answer = renumber[static_cast<size_t>(o.answer)];

  // The scans: the replay again, forking a scan process just before each answer's first frame.
  if (kept.empty()) return R::Ok(std::move(analysis));
  if (std::distance(fs::directory_iterator("/proc/self/task", ec), fs::directory_iterator()) > 1)
    return R::Fail("the analysis forks the game, which must run on one thread; this process runs more");
  std::vector<size_t> byStart(kept.size());
  for (size_t i = 0; i < kept.size(); ++i) byStart[i] = i;
  std::sort(byStart.begin(), byStart.end(), [&](size_t a, size_t b) { return kept[a].scanFrom < kept[b].scanFrom; });
  const fs::path data = ScratchFolder("scan");
  auto made = StartRunner(assetsRoot, data, replay, options);
  if (!made.ok()) return R::Fail(made.error());
  GameRunner& runner = *made.value();
  struct Running {
    size_t plan;
    int fd;
  };
  std::map<pid_t, Running> running;
  std::string failure;
  auto collect = [&](bool block) {
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, block ? 0 : WNOHANG);
    if (pid <= 0) return false;
    auto it = running.find(pid);
    if (it == running.end()) return true;
    const std::string text = ReadAll(it->second.fd);
    ::close(it->second.fd);
    Answer& a = analysis.answers[it->second.plan];
    const Plan& plan = kept[it->second.plan];
    const size_t bar = text.find('|');
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || bar == std::string::npos || text.find('!') != std::string::npos) {
      failure = "the scan of the press at frame " + std::to_string(plan.presses.front()) + " did not finish";
    } else {
      const std::string bits = text.substr(0, bar);
      a.withoutPress = text.substr(bar + 1) == "1";
      analysis.framesTried += static_cast<int>(std::count_if(bits.begin(), bits.end(), [](char c) { return c != '?'; }));
      const int own = plan.presses.front() - plan.scanFrom;
      if (own < static_cast<int>(bits.size()) && bits[static_cast<size_t>(own)] == '1') {
        int lo = own, hi = own;
        while (lo > 0 && bits[static_cast<size_t>(lo - 1)] == '1') --lo;
        while (hi + 1 < static_cast<int>(bits.size()) && bits[static_cast<size_t>(hi + 1)] == '1') ++hi;
        a.earliest = plan.scanFrom + lo;
        a.latest = plan.scanFrom + hi;
        a.openBefore = lo == 0;
        a.openAfter = *a.latest == plan.scanTo;
        a.earliestX = frames[static_cast<size_t>(*a.earliest - 1)].x;
        a.latestX = frames[static_cast<size_t>(*a.latest - 1)].x;
      }
    }
    running.erase(it);
    return true;
  };
  size_t next = 0;
  for (int frame = 1; frame <= replay.frames && next < byStart.size() && failure.empty(); ++frame) {
    while (next < byStart.size() && kept[byStart[next]].scanFrom == frame) {
      while (static_cast<int>(running.size()) >= std::max(1, options.jobs)) collect(true);
      int pipeFds[2];
      if (::pipe(pipeFds) != 0) {
        failure = std::string("cannot make a pipe: ") + std::strerror(errno);
        break;
      }
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(pipeFds[0]);
        const std::string result = Scan(runner, replay, kept[byStart[next]], ref);
        ::_exit(WriteAll(pipeFds[1], result) ? 0 : 3);
      }
      ::close(pipeFds[1]);
      if (pid < 0) {
        ::close(pipeFds[0]);
        failure = std::string("cannot fork: ") + std::strerror(errno);
        break;
      }
      running[pid] = {byStart[next], pipeFds[0]};
      ++next;
    }
    runner.RunFrame();
  }
  while (!running.empty()) collect(true);
  made.value().reset();
  fs::remove_all(data, ec);
  if (!failure.empty()) return R::Fail(failure);
  return R::Ok(std::move(analysis));
}

}  // namespace orv
