// Grim: the Silent Graveyard's boss, on the boss's animated object. Its fight is almost all animation:
// GrimPattern areas along the level ask for the next move, which Grim turns into animator parameters,
// and the animations call back ActiveTombStone (tombstones rise, the camera shakes) and SpawnWave
// (a slash wave flies at the hero). Not an Enemy: its hittable body is the GrimCorpe.
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/prefab.h"

namespace orv {

class Animator;

class Grim : public Component {
 public:
  static constexpr float kShakeDuration = 0.75f;
  static constexpr float kShakeStrength = 0.25f;
  static constexpr float kWaveLife = 2.0f;

  bool invisible = false;  // starts hidden (trigger "invisible") until a move shows him
  Ref<Animator> anim;      // the controller on Grim's own object, taken when he starts
  std::vector<Ref<Animator>> tombStones;
  std::vector<Ref<Animator>> backgrounds;  // background pieces that rise with the tombstones
  Ref<GameObject> slashPoint;              // where slash waves appear, with its rotation
  Asset<Prefab> slashWave;                 // carries a Rigidbody2D
  float waveSpeed = -4;                    // world units per second; negative flies at the hero

  void Start() override;

  // The moves the pattern areas ask for. The three bools stay true once set: the controller decides
  // what a later move does with them.
  void Drop();
  void SlashDown();
  void SlashUp();
  void FinalSlash();
  // From the corpse's death.
  void Dead();

  // From Grim's animations.
  void ActiveTombStone();
  void SpawnWave();
};

}  // namespace orv
