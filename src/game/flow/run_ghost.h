// RunGhost, beside the level manager on "GamePlayManager" in every level: records each attempt as
// it runs, keeps the world's best attempt as its ghost (ghost_record.h), shows that ghost as a faint
// shadow of the hero along its path in step with the run's clock, and marks the best progress on the
// heads-up display's progress bar. It also keeps the last seconds of the attempt for the game-over
// overlay's replay of the death (DeathReplay).
//
// The run's clock is game seconds since the hero started running; it stands still while the level is
// paused (the time scale is 0) and stops when the attempt ends. An attempt continued from a
// checkpoint shows no ghost and is not a candidate: its clock and path start in the middle of the
// level, so neither the shadow nor a new best could be compared with a run from the start.
// The preference "GhostSetting" (0 = off, default on) hides the ghost and the mark; attempts are
// still recorded, so turning it on again shows the best run made meanwhile.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "game/flow/ghost_record.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/prefab.h"

namespace orv {

class Camera;
class GamePlayManager;
class HeroHook;
class RectTransform;
class TypeRegistry;

inline constexpr const char* kGhostSettingKey = "GhostSetting";
// Real seconds of the attempt kept for the replay of a death.
inline constexpr float kDeathTapeSeconds = 3.0f;

// One frame of the last seconds before the death: what the replay draws.
struct TapeFrame {
  float t = 0;          // run seconds
  Vec3 camera;          // the camera's place
  Vec2 hero;            // the hero's place
  GhostPose pose = GhostPose::Run;
};

struct DeathTape {
  std::deque<TapeFrame> frames;  // oldest first, at most kDeathTapeSeconds of them
  Vec2 heroBox{0.8f, 1.5f};      // the hero's contact box: its centre offset is 0
  Vec2 heroBoxOffset{};
  std::string killerName;        // "thorns", "pit", ...; "a fall" for a fall out of the level
  bool hasKillerBox = false;
  Vec2 killerCentre, killerSize;  // the killer's contact box, where it was at the hit
};

class RunGhost : public Component {
 public:
  Asset<Prefab> ghostPrefab;        // the shadow drawn for the ghost
  Ref<RectTransform> bestMark;      // the mark on the progress bar, at the best progress
  Ref<RectTransform> progressFill;  // the bar's fill, at this run's progress
  float ghostAlpha = 0.45f;

  // State, for tools and scenarios.
  bool isContinued = false;  // the attempt started at a checkpoint
  bool isRunning = false;    // the clock is running
  bool isOver = false;       // the attempt has ended (and was offered as the new best)
  float runTime = 0;         // the run's clock
  int bestProgress = -1;     // the world's best progress in the ghost, -1 without one
  std::optional<GhostRecord> ghost;  // the world's best attempt, as loaded (or just made)
  GhostRecord attempt;               // this attempt as recorded so far
  DeathTape tape;
  Ref<GameObject> shadow;  // the ghost's object while shown

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Whether the ghost preference is on (default on).
  static bool IsGhostOn(Engine& engine);
  // The ghost's place at run time `t` (what the shadow shows then); none without a ghost.
  std::optional<GhostSample> GhostPlaceAt(float t) const;

 private:
  void Record(GameObject& hero);
  void EndAttempt();
  void ShowGhost();
  void ShowBestMark();
  // The hero's hook, found once per hero body rather than every frame.
  HeroHook* HookOf(GameObject* hero);
  Ref<GamePlayManager> manager_;
  Ref<GameObject> hookedHero_;
  HeroHook* hook_ = nullptr;
  Ref<Camera> camera_;
  Ref<GameObject> body_, sword_, arc_;  // the shadow's parts its pose moves
  float nextSample_ = 0;
  bool held_ = false;  // the ghost file could not be read: nothing is written over it
};

void RegisterRunGhost(TypeRegistry& registry);

}  // namespace orv
