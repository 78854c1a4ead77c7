// Enemy: the base of every creature that hurts the hero on contact and can be hit by its attacks
// (common enemies tagged "Enemy", the hittable bodies of bosses tagged "Boss"). Lives on the enemy's
// object in the level scene. TakeHit and Dead are virtual so that a robomb's or a boss's own rules run
// whoever calls them.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/prefab.h"

namespace orv {

class Animator;

class Enemy : public Component {
 public:
  // Dying enemies move to this layer (named in assets/settings/physics.json), which touches only the
  // ground, so a dying enemy can no longer hurt the hero or be hit again.
  static constexpr const char* kDyingLayer = "DyingEnemy";
  static constexpr float kHitParticleLife = 2.0f;
  static constexpr float kSlowDeadDelay = 5.0f;
  static constexpr float kBossSlowMotionScale = 0.5f;
  static constexpr float kBossSlowMotionDuration = 0.45f;

  bool isDead = false;
  Ref<Animator> anim;
  bool isHarm = true;
  Asset<Prefab> hitParticle;  // may be empty

  void Start() override { InitialSetting(); }
  // Takes the animator of the enemy's own object when none was set; subclasses call it from Start.
  void InitialSetting();

  // One hit from the hero's sword, light ball, or (for bosses) blast: the hit particle, then Dead.
  virtual void TakeHit();
  // Quick death: counts toward the two enemy achievements and removes the enemy at the end of the frame.
  virtual void Dead();
  // A death that leaves the death animation 5 game seconds to play; counts no achievement.
  void SlowDead();
  // From a boss's death animation: the game runs at half speed for 0.45 game seconds.
  void BossDeath();
  // Sets the time scale to 0.5, waits `duration` game seconds (so a pause holds it), then gives the
  // level manager's timeScale back. Stops with the enemy's object, leaving the scale as it was then.
  Sequence BossDeathSlowMotion(float duration);

  // A solid contact hurts whatever the hero's state (the hero ignores hits once dead); a trigger
  // contact is not sent to a dead hero.
  void OnCollisionEnter2D(Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;

 protected:
  // The hit particle at the enemy's position with the template's rotation, gone after 2 game seconds.
  void SpawnHitParticle();
};

}  // namespace orv
