#include "game/hero/register_hero.h"

#include "game/hero/hero_controller.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type_registry.h"

namespace orv {

void RegisterHero(TypeRegistry& r) {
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
      .Field("attackDelay", &HeroController::attackDelay)
      .Field("sprites", &HeroController::sprites)
      .State("speed", &HeroController::speed)
      .State("isJump", &HeroController::isJump)
      .State("isAction", &HeroController::isAction)
      .State("isGrounded", &HeroController::isGrounded)
      .State("extraJump", &HeroController::extraJump)
      .State("spawnLandParticle", &HeroController::spawnLandParticle)
      .State("moveParticleDelayCountdown", &HeroController::moveParticleDelayCountdown)
      .State("readyAction", &HeroController::readyAction)
      .State("attackDelayCounter", &HeroController::attackDelayCounter)
      .State("powerUp", &HeroController::powerUp)
      .State("isShadowed", &HeroController::isShadowed)
      .Operation("Jump", &HeroController::Jump)
      .Operation("Action", &HeroController::Action);
  r.Register<GroundDetector>("GroundDetector").Field("heroController", &GroundDetector::heroController);
}

}  // namespace orv
