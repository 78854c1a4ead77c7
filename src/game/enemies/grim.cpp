/*
 * Turns a requested move into animator parameters and leaves the timing to the animation, which
 * calls ActiveTombStone and SpawnWave when its moment comes. Start fills anim, and until then the
 * moves do nothing. References are looked up again at each use, so a piece that has been destroyed
 * is skipped and the rest still act.
 */
#include "game/enemies/grim.h"

#include "game/level/camera_controller.h"
#include "platform/animation/animator.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/scene/engine.h"

namespace orv {

void Grim::Start() {
  anim.Reset(GetComponent<Animator>());
  if (invisible && anim) anim->SetTrigger("invisible");
}

void Grim::Drop() {
  if (Animator* a = anim.get()) {
    a->SetTrigger("JumpBack");
    a->SetBool("Drop", true);
  }
}

void Grim::SlashDown() {
  if (Animator* a = anim.get()) {
    a->SetTrigger("Showing");
    a->SetBool("isSlashDown", true);
  }
}

void Grim::SlashUp() {
  if (Animator* a = anim.get()) {
    a->SetTrigger("Showing");
    a->SetBool("isSlashUp", true);
  }
}

void Grim::FinalSlash() {
  if (Animator* a = anim.get()) a->SetTrigger("End");
}

void Grim::Dead() {
  if (Animator* a = anim.get()) a->SetTrigger("Dead");
}

void Grim::ActiveTombStone() {
  for (const Ref<Animator>& stone : tombStones)
    if (Animator* a = stone.get()) a->SetTrigger("Active");
  for (const Ref<Animator>& piece : backgrounds)
    if (Animator* a = piece.get()) a->SetTrigger("Active");
  // The camera is looked up by name at each call; if it is not found, the shake is dropped but the
  // tombstones still rise.
  if (CameraController* camera = FindComponentOn<CameraController>("GamePlayCamera"))
    camera->ShakingCamera(kShakeDuration, kShakeStrength);
}

void Grim::SpawnWave() {
  GameObject* point = slashPoint.get();
  if (!point || !slashWave) return;
  const Transform& at = point->transform();
  GameObject* wave = engine().Instantiate(slashWave, at.position(), at.rotation());
  if (!wave) return;
  // Only the horizontal speed is replaced. At the default -4 a wave covers about 8 units in its 2
  // seconds, unless something stops it.
  if (Rigidbody2D* body = wave->GetComponent<Rigidbody2D>()) body->SetVelocity({waveSpeed, body->velocity().y});
  engine().Destroy(wave, kWaveLife);
}

}  // namespace orv
