/*
 * Enters the hero's component types in the type registry, each under a string name, most with
 * members attached as fields, states or operations. RegisterHero is a series of chained calls that
 * keeps nothing itself; it hands member pointers to the registry. The extra includes bring in
 * types that the component headers only forward declare, such as PlayerData for ShieldButton and
 * Rigidbody2D for ShadowBall.
 */
#include "game/hero/register_hero.h"

#include "game/data/player_data.h"
#include "game/hero/ground_detector.h"
#include "game/hero/hero_attack_area.h"
#include "game/hero/hero_controller.h"
#include "game/hero/hero_motion.h"
#include "game/hero/power_blast.h"
#include "game/hero/shadow_ball.h"
#include "game/hero/shield_button.h"
#include "platform/animation/animator.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/graphic.h"

namespace orv {

// The quoted names are separate from the C++ identifiers: renaming a member leaves its string as
// it was, and changing a string changes the name the registry is given. Keep a string stable
// unless everything that refers to it changes too.
void RegisterHero(TypeRegistry& r) {
  // Settings and running values are registered apart: defaultSpeed, extraJumpValue and attackDelay
  // are fields, while speed, extraJump and attackDelayCounter are states. isBattle and isDead are
  // fields too, unlike flags such as isJump and isGrounded. The operation "TurnShadow" is bound to
  // StartShadow, the one name in this function that differs from its member.
  r.Register<HeroController>("HeroController")
      .Field("isBattle", &HeroController::isBattle)
      .Field("isDead", &HeroController::isDead)
      .Field("defaultSpeed", &HeroController::defaultSpeed)
      .Field("moveParticle", &HeroController::moveParticle)
      .Field("moveParticleDelay", &HeroController::moveParticleDelay)
      .Field("barrier", &HeroController::barrier)
      .Field("barrierBreakParticle", &HeroController::barrierBreakParticle)
      .Field("barrierBlast", &HeroController::barrierBlast)
      .Field("jumpForce", &HeroController::jumpForce)
      .Field("feetPos", &HeroController::feetPos)
      .Field("extraJumpValue", &HeroController::extraJumpValue)
      .Field("jumpParticle", &HeroController::jumpParticle)
      .Field("landParticle", &HeroController::landParticle)
      .Field("swordAnim", &HeroController::swordAnim)
      .Field("lightBallPrefab", &HeroController::lightBallPrefab)
      .Field("lightBallSurround", &HeroController::lightBallSurround)
      .Field("powerBlast", &HeroController::powerBlast)
      .Field("powerBlastLightParticle", &HeroController::powerBlastLightParticle)
      .Field("attackDelay", &HeroController::attackDelay)
      .Field("sprites", &HeroController::sprites)
      .Field("shadowParticle", &HeroController::shadowParticle)
      .State("speed", &HeroController::speed)
      .State("isBarrierActive", &HeroController::isBarrierActive)
      .State("tempBarrier", &HeroController::tempBarrier)
      .State("isJump", &HeroController::isJump)
      .State("isAction", &HeroController::isAction)
      .State("isGrounded", &HeroController::isGrounded)
      .State("extraJump", &HeroController::extraJump)
      .State("spawnLandParticle", &HeroController::spawnLandParticle)
      .State("moveParticleDelayCountdown", &HeroController::moveParticleDelayCountdown)
      .State("powerUp", &HeroController::powerUp)
      .State("tempLightBallSurround", &HeroController::tempLightBallSurround)
      .State("tempPowerBlastLightParticle", &HeroController::tempPowerBlastLightParticle)
      .State("readyAction", &HeroController::readyAction)
      .State("attackDelayCounter", &HeroController::attackDelayCounter)
      .State("isShadowed", &HeroController::isShadowed)
      .Operation("Jump", &HeroController::Jump)
      .Operation("Action", &HeroController::Action)
      .Operation("ShootLightBall", &HeroController::ShootLightBall)
      .Operation("BlastPower", &HeroController::BlastPower)
      .Operation("Slash", &HeroController::Slash)
      .Operation("PickPower", &HeroController::PickPower)
      .Operation("TurnShadow", &HeroController::StartShadow)
      .Operation("TakeHit", &HeroController::TakeHit)
      .Operation("DeadByEnemy", &HeroController::DeadByEnemy)
      .Operation("DeadBySpike", &HeroController::DeadBySpike)
      .Operation("Dead", &HeroController::Dead)
      .Operation("CreateBarrier", &HeroController::CreateBarrier)
      .Operation("DestroyBarrier", &HeroController::DestroyBarrier);
  // The private values, such as each tail's angle and spin, are not registered; a member has to be
  // public before this function can take its pointer.
  r.Register<HeroMotion>("HeroMotion")
      .Field("scarfAnchor", &HeroMotion::scarfAnchor)
      .Field("scarf", &HeroMotion::scarf)
      .Field("segmentLength", &HeroMotion::segmentLength)
      .Field("body", &HeroMotion::body)
      .Field("flashTime", &HeroMotion::flashTime)
      .State("flashCountdown", &HeroMotion::flashCountdown)
      .State("scarfLift", &HeroMotion::scarfLift)
      .Operation("FlashOnKill", &HeroMotion::FlashOnKill);
  r.Register<GroundDetector>("GroundDetector").Field("heroController", &GroundDetector::heroController);
  r.Register<HeroAttackArea>("HeroAttackArea")
      .Field("hitEffect", &HeroAttackArea::hitEffect)
      .Field("hitPosition", &HeroAttackArea::hitPosition);
  // Start reads speed, lifeTime and shootParticle once, so a change made after it has no effect on
  // that ball. tempShootParticle and body, which Start fills in, are states.
  r.Register<ShadowBall>("ShadowBall")
      .Field("speed", &ShadowBall::speed)
      .Field("lifeTime", &ShadowBall::lifeTime)
      .Field("shootParticle", &ShadowBall::shootParticle)
      .State("tempShootParticle", &ShadowBall::tempShootParticle)
      .State("body", &ShadowBall::body);
  // No members to attach: the blast's lifetime is a compile-time constant, not a field.
  r.Register<PowerBlast>("PowerBlast");
  // Start looks up hero and playerData, and CreateShield sets isBarriered, so these are states;
  // the images, the count label and the add-more sign are not assigned by the button's own code
  // and are fields.
  r.Register<ShieldButton>("ShieldButton")
      .Field("pics", &ShieldButton::pics)
      .Field("shieldCountText", &ShieldButton::shieldCountText)
      .Field("addmore", &ShieldButton::addmore)
      .State("hero", &ShieldButton::hero)
      .State("isBarriered", &ShieldButton::isBarriered)
      .State("playerData", &ShieldButton::playerData)
      .Operation("ClickShield", &ShieldButton::ClickShield)
      .Operation("CreateShield", &ShieldButton::CreateShield)
      .Operation("ChangeButtonImage", &ShieldButton::ChangeButtonImage);
}

}  // namespace orv
