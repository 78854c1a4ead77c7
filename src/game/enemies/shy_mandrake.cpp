/*
 * Switches between two states: hidden, with attackable true and isRunning false, and running, with
 * both reversed. Showing and Hiding change the two flags together, so keep them paired. A counted
 * hit starts a run, and RunAndHide arms the countdown that Update lowers until it calls Hiding.
 * Update picks the speed and FixedUpdate applies it to the body.
 */
#include "game/enemies/shy_mandrake.h"

#include "platform/animation/animator.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/scene/engine.h"

namespace orv {

void ShyMandrake::Start() {
  InitialSetting();
  body.Reset(GetComponent<Rigidbody2D>());
  hideCountdown = hideDelay;
}

void ShyMandrake::FixedUpdate() {
  if (!isRunning) return;
  if (Rigidbody2D* b = body.get()) b->SetVelocity({speed, b->velocity().y});
}

void ShyMandrake::Update() {
  if (!isRunning) return;
  if (isHideStart) {
    // Compared before it is lowered, so it hides one frame after the countdown drops below 0.
    if (hideCountdown < 0) Hiding();
    else hideCountdown -= time().deltaTime;
  }
  // Hiding may just have ended the run, so isRunning is tested again. isStopped limits the slowing
  // from 18 to 10 to once per run; a later RunAndHide can then restore 18 without this undoing it
  // on the next frame.
  if (!isStopped && isRunning) {
    const GameObject* stop = bossStopPoint.get();
    if (stop && transform().position().x > stop->transform().position().x) {
      isStopped = true;
      speed = kStoppedSpeed;
    }
  }
}

void ShyMandrake::TakeHit() {
  if (!attackable) return;
  --hp;
  if (hp <= 0) {
    SlowDead();
    return;
  }
  // Lets the stop point act again on the new run.
  isStopped = false;
  Showing();
}

void ShyMandrake::Dead() { Enemy::Dead(); }

void ShyMandrake::Showing() {
  attackable = false;
  if (Animator* a = anim.get()) a->SetTrigger("Show");
  isRunning = true;
}

void ShyMandrake::Hiding() {
  attackable = true;
  if (Animator* a = anim.get()) a->SetTrigger("Hide");
  isRunning = false;
  isHideStart = false;
}

void ShyMandrake::SpawnSeed(const Asset<Prefab>& seed) {
  const GameObject* point = seedSpawnPoint.get();
  if (!seed || !point) return;  // required scene data; validate reports it missing
  engine().Instantiate(seed, point->transform().position(), point->transform().rotation());
}

void ShyMandrake::AttackPatternA() { SpawnSeed(mandrakeSeedA); }
void ShyMandrake::AttackPatternB() { SpawnSeed(mandrakeSeedB); }
void ShyMandrake::AttackPatternC() { SpawnSeed(mandrakeSeedC); }

void ShyMandrake::RunAndHide() {
  speed = kRunSpeed;
  hideCountdown = hideDelay;
  isHideStart = true;
}

}  // namespace orv
