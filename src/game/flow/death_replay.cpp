/*
 * Replays the tape of a run's last moments over the level. Start copies the tape from the recorder
 * and prepares the banner and button. Watch saves the camera and overlay state, makes the shade
 * and boxes and shows the first frame; Update advances the replay time and places the newest frame
 * reached. Stop destroys those objects and restores what Watch saved, and does nothing unless a
 * replay is playing.
 */
#include "game/flow/death_replay.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/graphic.h"

namespace orv {

namespace {

constexpr const char* kEdgeSprite = "sprites/hero/contact_edge.json";
constexpr float kEdge = 0.06f;  // world units: the outline's thickness
constexpr int kBoxOrder = 60;   // in front of everything in the level

}  // namespace

std::string DeathReplay::Banner(const std::string& killer) {
  return killer.empty() ? std::string("Killed") : "Killed by " + killer;
}

void DeathReplay::Start() {
  if (auto* ghost = FindComponentOn<RunGhost>("GamePlayManager")) tape_ = ghost->tape;
  killerName = tape_.killerName;
  if (killerText) killerText->SetText(Banner(killerName));
  if (replayCanvas) replayCanvas->SetActive(false);
  // Two frames are the least that can span any time. Watch repeats the test, since it can be
  // called without the button.
  if (watchButton) watchButton->SetActive(tape_.frames.size() >= 2);
}

GameObject* DeathReplay::MakeBox(Vec2 size, Color colour) {
  GameObject& box = engine().CreateObject("ContactBox");
  // Four thin bars around the box's centre: bottom, top, left, right.
  const Vec2 bars[4][2] = {{{0, -size.y * 0.5f}, {size.x + kEdge, kEdge}},
                           {{0, size.y * 0.5f}, {size.x + kEdge, kEdge}},
                           {{-size.x * 0.5f, 0}, {kEdge, size.y + kEdge}},
                           {{size.x * 0.5f, 0}, {kEdge, size.y + kEdge}}};
  // Each bar is longer than its side by one thickness so that the corners close: a 1 by 2 box gets
  // a bottom bar scaled 1.06 by 0.06, centred at y -1.
  for (const auto& [at, extent] : bars) {
    // The bars are children of the box, so setting the box's position moves the whole outline.
    GameObject& bar = engine().CreateObject("Edge", &box.transform());
    bar.transform().SetLocalPosition({at.x, at.y, 0});
    bar.transform().SetLocalScale({extent.x, extent.y, 1});
    auto& sprite = bar.AddComponent<SpriteRenderer>();
    if (auto s = sprite.SetSprite(kEdgeSprite); !s) log().Error("DeathReplay: " + s.error());
    sprite.color = colour;
    sprite.sortingOrder = kBoxOrder;
  }
  return &box;
}

void DeathReplay::Watch() {
  // This guard is what lets Update call front() and back() on the tape without checking for an
  // empty one.
  if (isPlaying || tape_.frames.size() < 2) return;
  // The out-of-hearts panel or the shop over the overlay keep the player's attention.
  if (Find("OutofHeartPanel") || Find("ShopCanvas")) return;
  isPlaying = true;
  ++timesWatched;
  heldFor_ = 0;
  replayTime = tape_.frames.front().t;
  overlayWasActive_ = overlay && overlay->activeSelf();
  if (overlay) overlay->SetActive(false);
  if (replayCanvas) replayCanvas->SetActive(true);
  // Saved before PlaceFrame first moves the camera; afterwards the original position would be
  // lost.
  if (Camera* camera = Camera::Main(engine())) cameraBefore_ = camera->transform().position();
  const TapeFrame& first = tape_.frames.front();
  if (heroShade) shade_.Reset(engine().Instantiate(heroShade, Vec3{first.hero.x, first.hero.y, 0}));
  heroBox_.Reset(MakeBox(tape_.heroBox, Color{0.55f, 0.95f, 1.0f, 0.95f}));
  // PlaceFrame never moves this box, so it stays at the recorded centre throughout the replay.
  if (tape_.hasKillerBox) {
    killerBox_.Reset(MakeBox(tape_.killerSize, Color{1.0f, 0.3f, 0.3f, 0.95f}));
    killerBox_->transform().SetPosition({tape_.killerCentre.x, tape_.killerCentre.y, 0});
  }
  PlaceFrame(first);
}

void DeathReplay::PlaceFrame(const TapeFrame& frame) {
  if (Camera* camera = Camera::Main(engine())) camera->transform().SetPosition(frame.camera);
  if (GameObject* s = shade_.get()) s->transform().SetPosition({frame.hero.x, frame.hero.y, 0});
  if (GameObject* b = heroBox_.get())
    b->transform().SetPosition({frame.hero.x + tape_.heroBoxOffset.x, frame.hero.y + tape_.heroBoxOffset.y, 0});
}

void DeathReplay::Update() {
  if (!isPlaying) return;
  if (input().GetDown(Control::Back)) {
    Stop();
    return;
  }
  const float end = tape_.frames.back().t;
  // Unscaled time keeps the replay moving even at a time scale of 0. At 0.35, a frame of 0.02 s
  // advances the tape by 0.007 s. The clamp lets the time land exactly on the end tested below.
  replayTime = std::min(end, replayTime + time().unscaledDeltaTime * slowMotion);
  // The last frame at or before the replay's time.
  const TapeFrame* shown = &tape_.frames.front();
  // Depends on frames being in time order, since it stops at the first later one. With frames at
  // 1.0, 1.1 and 1.2, a replay time of 1.15 shows the one at 1.1.
  for (const TapeFrame& f : tape_.frames) {
    if (f.t > replayTime) break;
    shown = &f;
  }
  PlaceFrame(*shown);
  // The hold time grows only once the end is reached, because the left test short-circuits the
  // addition until then.
  if (replayTime >= end && (heldFor_ += time().unscaledDeltaTime) >= holdAtEnd) Stop();
}

void DeathReplay::Stop() {
  if (!isPlaying) return;
  isPlaying = false;
  // Some of these may be empty, as the killer's box is made only when the tape has one.
  for (Ref<GameObject>* o : {&shade_, &heroBox_, &killerBox_}) {
    if (GameObject* g = o->get()) engine().Destroy(g);
    o->Reset(nullptr);
  }
  if (Camera* camera = Camera::Main(engine())) camera->transform().SetPosition(cameraBefore_);
  if (replayCanvas) replayCanvas->SetActive(false);
  if (overlay) overlay->SetActive(overlayWasActive_);
}

void RegisterDeathReplay(TypeRegistry& r) {
  r.Register<DeathReplay>("DeathReplay")
      .Field("overlay", &DeathReplay::overlay)
      .Field("replayCanvas", &DeathReplay::replayCanvas)
      .Field("killerText", &DeathReplay::killerText)
      .Field("watchButton", &DeathReplay::watchButton)
      .Field("heroShade", &DeathReplay::heroShade)
      .Field("slowMotion", &DeathReplay::slowMotion)
      .Field("holdAtEnd", &DeathReplay::holdAtEnd)
      .State("isPlaying", &DeathReplay::isPlaying)
      .State("replayTime", &DeathReplay::replayTime)
      .State("killerName", &DeathReplay::killerName)
      .State("timesWatched", &DeathReplay::timesWatched)
      .Operation("Watch", &DeathReplay::Watch)
      .Operation("Stop", &DeathReplay::Stop);
}

}  // namespace orv
