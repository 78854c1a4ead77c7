/*
 * Records the hero's run and replays the world's best one as a translucent figure beside it. Start
 * loads the stored ghost and sets up the mark and the figure. Update then advances the run clock,
 * has Record take samples and tape frames, and moves the figure to the ghost's place at the same
 * clock time. When the hero dies or vanishes in mid-run, EndAttempt closes the attempt once,
 * completes the death tape and saves the attempt if it beats the ghost.
 */
#include "game/flow/run_ghost.h"

#include <algorithm>

#include "game/level/check_point_data.h"
#include "game/level/game_play_manager.h"
#include "game/level/hero_hook.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage_service.h"
#include "platform/ui/rect_transform.h"

namespace orv {

namespace {

// The contact box of the first collider on `o` or below it, in world units; false without one.
bool ContactBox(GameObject& o, Vec2& centre, Vec2& size) {
  auto* c = o.GetComponentInChildren<Collider2D>();
  if (!c) return false;
  const Transform& t = c->transform();
  const Vec3 scale = t.lossyScale();
  const ColliderShape shape = c->shape();
  Vec2 lo{0, 0}, hi{0, 0};
  switch (shape.kind) {
    case ColliderShape::Kind::Box: lo = shape.size * -0.5f; hi = shape.size * 0.5f; break;
    case ColliderShape::Kind::Circle: lo = {-shape.radius, -shape.radius}; hi = {shape.radius, shape.radius}; break;
    default:
      if (shape.points.empty()) return false;
      // Bounds start at a real point and not at the origin, so a shape lying wholly to one side is
      // not stretched to include 0,0.
      lo = hi = shape.points.front();
      for (const Vec2& p : shape.points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
  }
  const Vec3 at = t.position();
  // The centre keeps the scale's sign while the size drops it, so mirrored objects work: at x = 10
  // with offset 0.5 and scale -2, a box 2 wide has its centre at 9 and is 4 wide.
  centre = {at.x + (c->offset.x + (lo.x + hi.x) * 0.5f) * scale.x, at.y + (c->offset.y + (lo.y + hi.y) * 0.5f) * scale.y};
  size = {(hi.x - lo.x) * std::abs(scale.x), (hi.y - lo.y) * std::abs(scale.y)};
  return true;
}

GhostPose PoseOf(const HeroHook& hero) {
  // Slashing is tested first, so a slash in the air counts as Slash and not Air.
  if (hero.IsSlashing()) return GhostPose::Slash;
  return hero.IsOnGround() ? GhostPose::Run : GhostPose::Air;
}

void SetAnchorX(RectTransform& r, float from, float to) {
  r.anchorMin.x = from;
  r.anchorMax.x = to;
}

}  // namespace

bool RunGhost::IsGhostOn(Engine& engine) {
  auto* storage = engine.GetSystem<StorageService>();
  // The ghost is on by default: without storage, or with the setting never stored, the answer is
  // true.
  return !storage || storage->preferences().GetInt(kGhostSettingKey, 1) != 0;
}

void RunGhost::Start() {
  manager_.Reset(GetComponent<GamePlayManager>());
  GamePlayManager* manager = manager_.get();
  if (!manager) {
    log().Warning("RunGhost: no GamePlayManager beside it; no ghost");
    return;
  }
  attempt.world = manager->worldID;
  // A run continued from a checkpoint gets no ghost figure, and EndAttempt never keeps it as the
  // best.
  isContinued = manager->checkPointData && manager->checkPointData->isCheckPointed;
  // The id is checked before it becomes part of a file name. LoadGhost sets held_ when the file is
  // there but cannot be read, which later stops EndAttempt from writing over it.
  if (auto* storage = engine().GetSystem<StorageService>(); storage && IsGhostWorldId(attempt.world))
    ghost = LoadGhost(storage->files(), attempt.world, log(), &held_);
  if (ghost) bestProgress = ghost->progress;
  ShowBestMark();
  if (!isContinued && ghost && IsGhostOn(engine())) ShowGhost();
}

void RunGhost::ShowBestMark() {
  RectTransform* mark = bestMark.get();
  if (!mark) return;
  const bool shown = bestProgress >= 0 && IsGhostOn(engine());
  mark->gameObject().SetActive(shown);
  if (shown) {
    // Both anchors get the same value, so the mark is placed and not stretched: 37 percent puts
    // them at 0.37.
    const float at = std::clamp(bestProgress / 100.0f, 0.0f, 1.0f);
    SetAnchorX(*mark, at, at);
  }
}

void RunGhost::ShowGhost() {
  const auto first = GhostAt(*ghost, 0);
  if (!ghostPrefab || !first) return;
  GameObject* o = engine().Instantiate(ghostPrefab, Vec3{first->x, first->y, 0});
  if (!o) return;
  shadow.Reset(o);
  // Only direct children are matched by name. A part that is not found stays empty, and Update
  // skips it.
  for (Transform* c : o->transform().children()) {
    const std::string& name = c->gameObject().name();
    if (name == "Body") body_.Reset(&c->gameObject());
    if (name == "Sword") sword_.Reset(&c->gameObject());
    if (name == "SlashArc") arc_.Reset(&c->gameObject());
  }
  // Walks the whole tree with a stack of its own, so sprites at any depth fade. Only alpha
  // changes; the colours stay.
  for (SpriteRenderer* s : [&] {
         std::vector<SpriteRenderer*> all;
         std::vector<Transform*> todo{&o->transform()};
         while (!todo.empty()) {
           Transform* t = todo.back();
           todo.pop_back();
           for (auto* r : t->gameObject().GetComponents<SpriteRenderer>()) all.push_back(r);
           for (Transform* c : t->children()) todo.push_back(c);
         }
         return all;
       }())
    s->color.a = ghostAlpha;
}

std::optional<GhostSample> RunGhost::GhostPlaceAt(float t) const {
  if (!ghost) return std::nullopt;
  return GhostAt(*ghost, t);
}

void RunGhost::Update() {
  GamePlayManager* manager = manager_.get();
  if (!manager) return;
  if (RectTransform* fill = progressFill.get()) SetAnchorX(*fill, 0, std::clamp(manager->progress / 100.0f, 0.0f, 1.0f));
  GameObject* hero = manager->hero.get();
  HeroHook* hook = HookOf(hero);
  if (!isOver) {
    if (!hook || hook->IsHeroDead()) {
      // With no hero and no run begun there is nothing to end, so Update goes on waiting. A dead
      // hero, or one lost in mid-run, ends the attempt.
      if (isRunning || hook) EndAttempt();
    } else if (isRunning || hook->IsRunning()) {
      // The first running frame adds no time, so the first sample carries the clock's starting
      // value. From then on the clock runs until the attempt ends, even if the hook stops
      // reporting a run.
      if (isRunning) runTime += time().deltaTime;
      isRunning = true;
      Record(*hero);
    }
  }
  if (GameObject* s = shadow.get()) {
    // The figure is created only when a ghost was loaded, so the ghost can be read here without a
    // check.
    const auto place = GhostAt(*ghost, runTime);
    // The ghost's own attempt ended at its last sample; a moment later it is gone.
    const bool shown = place && runTime <= ghost->time + 0.5f;
    if (s->activeSelf() != shown) s->SetActive(shown);
    if (shown) {
      s->transform().SetPosition({place->x, place->y, 0});
      const bool slash = place->pose == GhostPose::Slash;
      if (GameObject* arc = arc_.get(); arc && arc->activeSelf() != slash) arc->SetActive(slash);
      // Both rotations are written on each shown frame, so a part returns to 0 when its pose ends.
      if (GameObject* sword = sword_.get()) sword->transform().SetLocalRotation(slash ? -55.0f : 0.0f);
      if (GameObject* body = body_.get()) body->transform().SetLocalRotation(place->pose == GhostPose::Air ? 8.0f : 0.0f);
    }
  }
}

HeroHook* RunGhost::HookOf(GameObject* hero) {
  // The hook is looked up again only when the hero object changes. A null hero gives null,
  // whatever hook_ still holds.
  if (hookedHero_.get() != hero) {
    hookedHero_.Reset(hero);
    hook_ = hero ? HeroHookOf(*hero) : nullptr;
  }
  return hero ? hook_ : nullptr;
}

void RunGhost::Record(GameObject& hero) {
  HeroHook* hook = HookOf(&hero);
  const Vec3 at = hero.transform().position();
  const GhostPose pose = PoseOf(*hook);
  // A sample once a step of the clock, stamped with the clock's time when it was taken.
  if (runTime >= nextSample_) {
    // A long frame gives one sample, not a burst: with nextSample_ at 0.05 and the clock at 0.18,
    // one sample is stored at 0.18 and the next falls due at 0.20.
    attempt.samples.push_back({runTime, at.x, at.y, pose});
    while (nextSample_ <= runTime) nextSample_ += kGhostSampleStep;
  }
  // While time stands still (the pause overlay) there is nothing new to keep.
  if (!tape.frames.empty() && tape.frames.back().t == runTime) return;
  TapeFrame frame{runTime, {}, {at.x, at.y}, pose};
  if (!camera_) camera_.Reset(Camera::Main(engine()));
  if (Camera* camera = camera_.get()) frame.camera = camera->transform().position();
  // The tape takes a frame per clock change, unlike the stepped samples, and then drops from the
  // front what is older than kDeathTapeSeconds.
  tape.frames.push_back(frame);
  while (!tape.frames.empty() && tape.frames.front().t < runTime - kDeathTapeSeconds) tape.frames.pop_front();
}

void RunGhost::EndAttempt() {
  // Set before any early return, so Update cannot end the same attempt twice.
  isOver = true;
  isRunning = false;
  GamePlayManager* manager = manager_.get();
  GameObject* hero = manager ? manager->hero.get() : nullptr;
  HeroHook* hook = HookOf(hero);
  if (hero) {
    Vec2 centre, size;
    if (ContactBox(*hero, centre, size)) {
      tape.heroBox = size;
      // Kept relative to the hero's position, so the box can be placed at any frame of the tape.
      tape.heroBoxOffset = centre - Vec2{hero->transform().position().x, hero->transform().position().y};
    }
  }
  if (hook) {
    tape.killerName = hook->KillerName();
    if (GameObject* killer = hook->Killer())
      tape.hasKillerBox = ContactBox(*killer, tape.killerCentre, tape.killerSize);
  }
  // The fallback applies only when the hook gave no name and the hero is below y = -8.
  if (tape.killerName.empty() && hero && hero->transform().position().y < -8) tape.killerName = "a fall";
  if (!manager || attempt.samples.empty()) return;
  // The place of the last frame lived, so the ghost runs all the way to where the attempt ended.
  if (!tape.frames.empty() && tape.frames.back().t > attempt.samples.back().t) {
    // Added only when strictly later than the last sample, which keeps times rising: samples up to
    // 1.00 and a last frame at 1.03 give one more at 1.03.
    const TapeFrame& last = tape.frames.back();
    attempt.samples.push_back({last.t, last.hero.x, last.hero.y, last.pose});
  }
  attempt.progress = manager->progress;
  attempt.essences = manager->lightEssence;
  attempt.time = runTime;
  // The tape is complete by now, so it is there for attempts that are not kept too. Without an
  // earlier ghost, any run from the level's start becomes the best.
  if (isContinued || (ghost && !IsBetterAttempt(attempt, *ghost))) return;
  ghost = attempt;
  bestProgress = attempt.progress;
  auto* storage = engine().GetSystem<StorageService>();
  // The new best already holds in memory; without storage, or with a held file, it just is not
  // written.
  if (!storage || held_) return;
  if (auto saved = SaveGhost(storage->files(), attempt); !saved) log().Error("RunGhost: " + saved.error());
}

void RunGhost::OnDestroy() {
  // The figure is a separate object made by Instantiate, so it is destroyed here along with this
  // component.
  if (GameObject* s = shadow.get()) engine().Destroy(s);
}

void RegisterRunGhost(TypeRegistry& r) {
  r.Register<RunGhost>("RunGhost")
      .Field("ghostPrefab", &RunGhost::ghostPrefab)
      .Field("bestMark", &RunGhost::bestMark)
      .Field("progressFill", &RunGhost::progressFill)
      .Field("ghostAlpha", &RunGhost::ghostAlpha)
      .State("isContinued", &RunGhost::isContinued)
      .State("isRunning", &RunGhost::isRunning)
      .State("isOver", &RunGhost::isOver)
      .State("runTime", &RunGhost::runTime)
      .State("bestProgress", &RunGhost::bestProgress);
}

}  // namespace orv
