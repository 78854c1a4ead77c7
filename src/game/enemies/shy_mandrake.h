// ShyMandrake: the Forgotten Library's boss, a root creature that runs away. It waits hidden (and can
// be struck) until a hit makes it show itself and run off ahead of the hero; attack areas along the
// course make it drop seeds, a hide area starts the countdown after which it hides again, further on.
// Five counted hits kill it. Lives on the boss's body (tag "Boss") in the level scene.
#pragma once

#include <cstdint>

#include "game/enemies/enemy.h"

namespace orv {

class Rigidbody2D;

class ShyMandrake : public Enemy {
 public:
  static constexpr float kRunSpeed = 18;
  // Once past the stop point it keeps to the hero's own running speed, just ahead of it.
  static constexpr float kStoppedSpeed = 10;

  bool isHideStart = false;
  float hideDelay = 3;  // game seconds from the start of a hide run to hiding
  float hideCountdown = 3;
  bool attackable = true;
  int32_t hp = 5;
  float speed = kRunSpeed;  // world units per second while running
  bool isRunning = false;
  Ref<GameObject> bossStopPoint;
  bool isStopped = false;  // passed the stop point since it last showed itself
  Asset<Prefab> mandrakeSeedA;
  Asset<Prefab> mandrakeSeedB;
  Asset<Prefab> mandrakeSeedC;
  Ref<GameObject> seedSpawnPoint;
  Ref<Rigidbody2D> body;

  void Start() override;
  // While running, the body's horizontal velocity is held at `speed`; otherwise physics has it.
  void FixedUpdate() override;
  // The hide countdown (game time, only while running) and the stop point.
  void Update() override;

  // Counted only while hidden: the fifth counted hit is a slow death (no achievement, no particle),
  // any other shows it and sends it running.
  void TakeHit() override;
  void Dead() override;

  void Showing();
  void Hiding();
  void AttackPatternA();
  void AttackPatternB();
  void AttackPatternC();
  // Back to full speed, and hide `hideDelay` game seconds (and a frame) from now.
  void RunAndHide();

 private:
  void SpawnSeed(const Asset<Prefab>& seed);
};

}  // namespace orv
