/*
 * Drives the hero's run: Start gathers what he needs, StartRun sets him going, Update turns input
 * into jumps and actions, and FixedUpdate sets his speed. Presses made through HeroHook wait in
 * isJump and isAction until Update uses or drops them. The step effect and the action's cool-down
 * count down by deltaTime, in live frames only.
 */
#include "game/hero/hero_controller.h"

#include "game/hero/shield_button.h"

#include "game/level/game_play_manager.h"
#include "game/level/sound_hook.h"
#include "platform/animation/animator.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/engine.h"

namespace orv {

void HeroController::Start() {
  body.Reset(GetComponent<Rigidbody2D>());
  anim.Reset(GetComponent<Animator>());
  if (GameObject* m = Find("GamePlayManager")) gameManager.Reset(m->GetComponent<GamePlayManager>());
  speed = defaultSpeed;
  extraJump = extraJumpValue;
  if (auto plain = Material::FromShader("Sprites/Default"); plain.ok())
    defaultMaterial = std::make_shared<Material>(std::move(plain).value());
  if (auto shadow = engine().assets().Load<Material>("Materials/Shadow"); shadow.ok()) {
    shadowMaterial = shadow.value();
  } else {
    log().Error("HeroController: " + shadow.error());
  }
  // If StartRun came first, isBattle is already true and the walking pose must stay.
  if (!isBattle && anim) anim->SetBool("isWalking", false);
}

void HeroController::StartRun() {
  isBattle = true;
  // Looks the animator up itself, since anim is empty until Start has run.
  if (auto* a = GetComponent<Animator>()) a->SetBool("isWalking", true);
}

void HeroController::SetStepParticles(const Asset<Prefab>& move, const Asset<Prefab>& jump, const Asset<Prefab>& land) {
  if (move) moveParticle = move;
  if (jump) jumpParticle = jump;
  if (land) landParticle = land;
}

void HeroController::FixedUpdate() {
  if (!isBattle || !body) return;
  // The vertical part is kept for gravity and jumps. Once isDead is set, by a death or by EndRun,
  // both parts are zeroed at each step, so he stays in place even in mid-air.
  body->SetVelocity(isDead ? Vec2{0, 0} : Vec2{speed, body->velocity().y});
}

void HeroController::SpawnEffect(const Asset<Prefab>& effect, float lifetime) {
  GameObject* feet = feetPos.get();
  if (!effect || !feet) return;
  GameObject* e = engine().Instantiate(effect, feet->transform().position(), feet->transform().rotation());
  engine().Destroy(e, lifetime);
}

void HeroController::Update() {
  // The animation's falling and landing poses read these; they change nothing of the rules below.
  if (anim && body) {
    anim->SetBool("isGrounded", isGrounded);
    anim->SetFloat("velocityY", body->velocity().y);
  }
  if (isDead || !isBattle) return;
  // Under "Pause" (its countdown too) and the game-over and level-clear overlays the level is held:
  // the hero takes no controls, and a press made then is dropped, not carried into the run.
  if (gameManager && gameManager->isPaused) {
    isJump = false;
    isAction = false;
    return;
  }
  // The shield key does what a click on the shield button does.
  if (input().GetDown(Control::Shield))
    if (auto* button = engine().FindObjectOfType<ShieldButton>()) button->ClickShield();
  if (input().GetButtonDown("Jump") || isJump) {
    Jump();
    isJump = false;
  }
  if (isGrounded) {
    // The flag is set in the air, so the landing effect comes once per flight, not in every
    // grounded frame.
    if (spawnLandParticle && landParticle) {
      PlaySound(engine(), "landing");
      SpawnEffect(landParticle, 1.0f);
      spawnLandParticle = false;
    }
    if (moveParticle) {
      if (moveParticleDelayCountdown < 0) {
        PlaySound(engine(), "moving");
        SpawnEffect(moveParticle, 0.75f);
        moveParticleDelayCountdown = moveParticleDelay;
      } else {
        moveParticleDelayCountdown -= time().deltaTime;
      }
    }
  } else {
    spawnLandParticle = true;
  }
  if (!readyAction) {
    // Ready only in the frame after the counter falls below zero: with 0.25 and frames of 0.1 s it
    // goes 0.15, 0.05, -0.05, and the fourth frame allows an action. This stands before the action
    // check, so a press in that same frame counts.
    if (attackDelayCounter < 0) {
      attackDelayCounter = attackDelay;
      readyAction = true;
    } else {
      attackDelayCounter -= time().deltaTime;
    }
  }
  if (input().GetKeyDown("z") || isAction) {
    Action();
    isAction = false;
  }
}

void HeroController::Jump() {
  if (extraJump < 1) return;
  if (isGrounded) SpawnEffect(jumpParticle, 1.0f);
  --extraJump;
  PlaySound(engine(), "jump");
  if (anim) {
    anim->SetBool("isJumping", true);
    anim->SetTrigger("Jump");
  }
  // Replaces the vertical speed instead of adding to it, so a second jump while falling at 8 still
  // rises at the full jumpForce.
  if (body) body->SetVelocity({body->velocity().x, jumpForce});
}

void HeroController::SetSpritesMaterial(const std::shared_ptr<Material>& material) {
  for (auto& s : sprites)
    if (s) s->SetMaterial(material);
}

}  // namespace orv
