/*
 * Builds the table that ties the names used in scene and template files to the enemy classes and
 * their members. Values and references given by the scene are entered as Field, those the running
 * object works out for itself as State, and methods to be called by name as Operation. Classes
 * derived from Enemy name it as their Base, and Enemy is registered ahead of them. Data refers to
 * the strings, so a C++ member can be renamed freely while its string stays, but changing a string
 * cuts off the data that uses it.
 */
#include "game/enemies/register_enemies.h"

#include "game/enemies/enemy.h"
#include "game/enemies/grim.h"
#include "game/enemies/grim_corpe.h"
#include "game/enemies/grim_pattern.h"
#include "game/enemies/hero_detector.h"
#include "game/enemies/magic_book.h"
#include "game/enemies/magic_fire.h"
#include "game/enemies/mandrake_seed.h"
#include "game/enemies/moving_gear.h"
#include "game/enemies/object_activator.h"
#include "game/enemies/robomb.h"
#include "game/enemies/shy_mandrake.h"
#include "game/enemies/shy_mandrake_attack_trigger.h"
#include "game/enemies/water_bullet_set.h"
#include "game/enemies/witch.h"
#include "game/enemies/witch_pattern_activator.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/scene/type_registry.h"

namespace orv {

void RegisterEnemies(TypeRegistry& r) {
  // TakeHit and Dead are virtual, and a call through a member pointer still picks the override.
  // These two entries therefore run the derived version when the object is a Robomb or a
  // ShyMandrake.
  r.Register<Enemy>("Enemy")
      .Field("anim", &Enemy::anim)
      .Field("isHarm", &Enemy::isHarm)
      .Field("hitParticle", &Enemy::hitParticle)
      .State("isDead", &Enemy::isDead)
      .Operation("InitialSetting", &Enemy::InitialSetting)
      .Operation("TakeHit", &Enemy::TakeHit)
      .Operation("Dead", &Enemy::Dead)
      .Operation("SlowDead", &Enemy::SlowDead)
      .Operation("BossDeath", &Enemy::BossDeath);
  // Needs no entries of its own, as it adds no members and overrides only methods that Enemy
  // lists.
  r.Register<Robomb>("Robomb").Base<Enemy>();
  // The entry for body is left out because Start takes it from the mandrake's own object. hp,
  // attackable, isHideStart and speed are Field although play changes them: the scene gives their
  // starting values.
  r.Register<ShyMandrake>("ShyMandrake")
      .Base<Enemy>()
      .Field("isHideStart", &ShyMandrake::isHideStart)
      .Field("hideDelay", &ShyMandrake::hideDelay)
      .Field("attackable", &ShyMandrake::attackable)
      .Field("hp", &ShyMandrake::hp)
      .Field("speed", &ShyMandrake::speed)
      .Field("bossStopPoint", &ShyMandrake::bossStopPoint)
      .Field("mandrakeSeedA", &ShyMandrake::mandrakeSeedA)
      .Field("mandrakeSeedB", &ShyMandrake::mandrakeSeedB)
      .Field("mandrakeSeedC", &ShyMandrake::mandrakeSeedC)
      .Field("seedSpawnPoint", &ShyMandrake::seedSpawnPoint)
      .State("hideCountdown", &ShyMandrake::hideCountdown)
      .State("isRunning", &ShyMandrake::isRunning)
      .State("isStopped", &ShyMandrake::isStopped)
      .Operation("Showing", &ShyMandrake::Showing)
      .Operation("Hiding", &ShyMandrake::Hiding)
      .Operation("AttackPatternA", &ShyMandrake::AttackPatternA)
      .Operation("AttackPatternB", &ShyMandrake::AttackPatternB)
      .Operation("AttackPatternC", &ShyMandrake::AttackPatternC)
      .Operation("RunAndHide", &ShyMandrake::RunAndHide);
  r.Register<MandrakeSeed>("MandrakeSeed").Field("lifeTime", &MandrakeSeed::lifeTime);
  r.Register<ShyMandrakeAttackTrigger>("ShyMandrakeAttackTrigger")
      .Field("triggerType", &ShyMandrakeAttackTrigger::triggerType);
  // Here anim is State because Start fills it from Grim's own object. ActiveTombStone and
  // SpawnWave are listed so that his animations can call them by name.
  r.Register<Grim>("Grim")
      .Field("invisible", &Grim::invisible)
      .Field("tombStones", &Grim::tombStones)
      .Field("backgrounds", &Grim::backgrounds)
      .Field("slashPoint", &Grim::slashPoint)
      .Field("slashWave", &Grim::slashWave)
      .Field("waveSpeed", &Grim::waveSpeed)
      .State("anim", &Grim::anim)
      .Operation("Drop", &Grim::Drop)
      .Operation("SlashDown", &Grim::SlashDown)
      .Operation("SlashUp", &Grim::SlashUp)
      .Operation("FinalSlash", &Grim::FinalSlash)
      .Operation("Dead", &Grim::Dead)
      .Operation("ActiveTombStone", &Grim::ActiveTombStone)
      .Operation("SpawnWave", &Grim::SpawnWave);
  // Adds just the link to Grim; with that link empty the corpse still dies, but Grim's "Dead"
  // trigger is not set.
  r.Register<GrimCorpe>("GrimCorpe").Base<Enemy>().Field("grim", &GrimCorpe::grim);
  // With ApplyPattern listed, scene data can start the move without the hero's entry.
  r.Register<GrimPattern>("GrimPattern")
      .Field("pattern", &GrimPattern::pattern)
      .Field("grim", &GrimPattern::grim)
      .Field("grimBackgroundAnim", &GrimPattern::grimBackgroundAnim)
      .Operation("ApplyPattern", &GrimPattern::ApplyPattern);
  // Unlike Grim's, this anim is a Field, since no code in HeroDetector fills it.
  r.Register<HeroDetector>("HeroDetector").Field("anim", &HeroDetector::anim);
  r.Register<ObjectActivator>("ObjectActivator").Field("objectSet", &ObjectActivator::objectSet);
  r.Register<MovingGear>("MovingGear")
      .Field("body", &MovingGear::body)
      .Field("speed", &MovingGear::speed)
      .Operation("Active", &MovingGear::Active);
  r.Register<MagicBook>("MagicBook").Field("fires", &MagicBook::fires).Operation("Active", &MagicBook::Active);
  r.Register<MagicFire>("MagicFire")
      .Field("centerCircle", &MagicFire::centerCircle)
      .Field("orbitDegreesPerSec", &MagicFire::orbitDegreesPerSec)
      .Operation("Orbit", &MagicFire::Orbit);
  // The materials and the camera have no entry because Start makes or finds them anew, and the
  // list of fired sets is private to the witch.
  r.Register<Witch>("Witch")
      .Base<Enemy>()
      .Field("hp", &Witch::hp)
      .Field("bulletSet", &Witch::bulletSet)
      .Field("sprites", &Witch::sprites)
      .Operation("Showing", &Witch::Showing)
      .Operation("Homing", &Witch::Homing)
      .Operation("WaterBullet", &Witch::WaterBullet);
  r.Register<WitchPatternActivator>("WitchPatternActivator")
      .Field("witch", &WitchPatternActivator::witch)
      .Field("patternName", &WitchPatternActivator::patternName);
  // Start already calls SetObject. Calling it by name as well places further bullets and points
  // the three State references at the new ones.
  r.Register<WaterBulletSet>("WaterBulletSet")
      .Field("objectA", &WaterBulletSet::objectA)
      .Field("objectB", &WaterBulletSet::objectB)
      .Field("objectC", &WaterBulletSet::objectC)
      .State("tempObjectA", &WaterBulletSet::tempObjectA)
      .State("tempObjectB", &WaterBulletSet::tempObjectB)
      .State("tempObjectC", &WaterBulletSet::tempObjectC)
      .Operation("SetObject", &WaterBulletSet::SetObject);
}

}  // namespace orv
