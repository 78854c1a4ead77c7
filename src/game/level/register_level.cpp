/*
 * Binds the level's component classes to type names, and their members to string keys, in the
 * given TypeRegistry. Each chain starts with a class and adds its members: Field for setup values
 * such as Landmark's parallax, State for values the running code sets, such as Goal's isReached,
 * and Operation for methods. The keys are plain strings apart from the C++ names, so renaming a
 * member does not change its key. Private members cannot be named here, so they stay out of the
 * registry.
 */
#include "game/level/register_level.h"

#include "game/level/application_set.h"
#include "game/level/bubble.h"
#include "game/level/camera_controller.h"
#include "game/level/check_point.h"
#include "game/level/check_point_data.h"
#include "game/level/fall_out_of_level.h"
#include "game/level/game_play_controller.h"
#include "game/level/game_play_manager.h"
#include "game/level/goal.h"
#include "game/level/landmark.h"
#include "game/level/light_essence.h"
#include "game/level/moving_particle_setting.h"
#include "game/level/pit_hole.h"
#include "game/level/platform_destroyer.h"
#include "game/level/platform_generator.h"
#include "game/level/power_up.h"
#include "game/level/press_to_start.h"
#include "game/level/scrolling_background.h"
#include "game/level/spike.h"
#include "game/level/start_running.h"
#include "game/level/water.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/graphic.h"

namespace orv {

void RegisterLevel(TypeRegistry& r) {
  // The move, jump and land fields double as the level's defaults: MovingParticleSetting reads
  // them when its isChangeParticle is false. IncreseLightEssence is the method each picked
  // LightEssence calls with 1; key and method share that spelling.
  r.Register<GamePlayManager>("GamePlayManager")
      .Field("worldID", &GamePlayManager::worldID)
      .Field("mapName", &GamePlayManager::mapName)
      .Field("mapTitleText", &GamePlayManager::mapTitleText)
      .Field("moveParticle", &GamePlayManager::moveParticle)
      .Field("jumpParticle", &GamePlayManager::jumpParticle)
      .Field("landParticle", &GamePlayManager::landParticle)
      .Field("moveSound", &GamePlayManager::moveSound)
      .Field("jumpSound", &GamePlayManager::jumpSound)
      .Field("landSound", &GamePlayManager::landSound)
      .Field("maxLightEssence", &GamePlayManager::maxLightEssence)
      .Field("timeScale", &GamePlayManager::timeScale)
      .Field("parallaxBackgrounds", &GamePlayManager::parallaxBackgrounds)
      .State("lightEssence", &GamePlayManager::lightEssence)
      .State("isPaused", &GamePlayManager::isPaused)
      .State("progress", &GamePlayManager::progress)
      .State("originalDistance", &GamePlayManager::originalDistance)
      .State("currentDistance", &GamePlayManager::currentDistance)
      .State("hero", &GamePlayManager::hero)
      .Operation("SpawnHero", &GamePlayManager::SpawnHero)
      .Operation("SetParticlesAndSounds", &GamePlayManager::SetParticlesAndSounds)
      .Operation("CalculateProgress", &GamePlayManager::CalculateProgress)
      .Operation("Pause", &GamePlayManager::Pause)
      .Operation("SetMapTitle", &GamePlayManager::SetMapTitle)
      .Operation("IncreseLightEssence", &GamePlayManager::IncreseLightEssence)
      .Operation("GameOver", &GamePlayManager::GameOver)
      .Operation("ShowNoticeAdsNotReady", &GamePlayManager::ShowNoticeAdsNotReady);
  r.Register<CheckPointData>("CheckPointData")
      .State("isCheckPointed", &CheckPointData::isCheckPointed)
      .State("lastCheckPointCameraPos", &CheckPointData::lastCheckPointCameraPos)
      .State("lastCheckPointHeroPos", &CheckPointData::lastCheckPointHeroPos)
      .Operation("SetDefaultCheckPoint", &CheckPointData::SetDefaultCheckPoint);
  r.Register<CheckPoint>("CheckPoint").Field("heroPoint", &CheckPoint::heroPoint).Operation("SetActive", &CheckPoint::SetActive);
  // Cleared only loads the overlay scene. Called by itself it skips the wait, does not end the
  // hero's run and leaves isReached as it was.
  r.Register<Goal>("Goal").State("isReached", &Goal::isReached).Operation("Cleared", &Goal::Cleared);
  // battleManager is State because Start fills it by looking up "GamePlayManager"; the effect
  // prefab is the only setup value. The effect's lifetime is a compile-time constant and has no
  // key.
  r.Register<LightEssence>("LightEssence")
      .Field("pickParticle", &LightEssence::pickParticle)
      .State("battleManager", &LightEssence::battleManager);
  // The word is handed to the hero's PickPower unchanged, so it has to be one that PickPower
  // knows: "lightball", "blast" or "shadow".
  r.Register<PowerUp>("PowerUp").Field("powerUp", &PowerUp::powerUp);
  r.Register<Spike>("Spike");
  // Registered by name alone: the class has no data, and its hit word "hole" is fixed in the code.
  r.Register<PitHole>("PitHole");
  r.Register<Water>("Water").Field("waterSurface", &Water::waterSurface).Field("waterParticle", &Water::waterParticle);
  r.Register<Bubble>("Bubble");
  // StartGame is also what PressToStart calls, through GetComponent on its own object, so the two
  // components must sit on the same object for the jump control to start the run.
  r.Register<StartRunning>("StartRunning")
      .Field("pauseButton", &StartRunning::pauseButton)
      .Field("mapTitle", &StartRunning::mapTitle)
      .Field("progressText", &StartRunning::progressText)
      .Field("lightEssenceDetail", &StartRunning::lightEssenceDetail)
      .Operation("StartGame", &StartRunning::StartGame);
  r.Register<GamePlayController>("GamePlayController")
      .Operation("JumpButton", &GamePlayController::JumpButton)
      .Operation("ActionButton", &GamePlayController::ActionButton);
  r.Register<ApplicationSet>("ApplicationSet");
  // The public gamePlayManager has no key, since Start finds it by object name. The six assets
  // matter only while isChangeParticle is true; otherwise the manager's set is applied.
  r.Register<MovingParticleSetting>("MovingParticleSetting")
      .Field("isChangeParticle", &MovingParticleSetting::isChangeParticle)
      .Field("moveParticle", &MovingParticleSetting::moveParticle)
      .Field("jumpParticle", &MovingParticleSetting::jumpParticle)
      .Field("landParticle", &MovingParticleSetting::landParticle)
      .Field("moveSound", &MovingParticleSetting::moveSound)
      .Field("jumpSound", &MovingParticleSetting::jumpSound)
      .Field("landSound", &MovingParticleSetting::landSound);
  // The cast picks the ShakingCamera overload that takes no arguments and returns nothing; the
  // address of an overloaded name is ambiguous until a target type is given.
  r.Register<CameraController>("CameraController")
      .State("offSet", &CameraController::offSet)
      .State("isShake", &CameraController::isShake)
      .State("shakeDuration", &CameraController::shakeDuration)
      .State("shakeDurationCountdown", &CameraController::shakeDurationCountdown)
      .State("shakeStrength", &CameraController::shakeStrength)
      .State("kickCountdown", &CameraController::kickCountdown)
      .Operation("ShakeCamera", &CameraController::ShakeCamera)
      .Operation("ShakingCamera", static_cast<void (CameraController::*)()>(&CameraController::ShakingCamera));
  // Only the three setup values have keys. The home x is private and comes from the object's scene
  // position in Awake, so moving the object in the scene moves the whole track.
  r.Register<Landmark>("Landmark")
      .Field("parallax", &Landmark::parallax)
      .Field("anchorX", &Landmark::anchorX)
      .Field("awakeRange", &Landmark::awakeRange);
  // The spellings backgroungSize and paralaxSpeed are the same in key and member; correcting one
  // alone makes them differ, and data written with the old key would no longer match a changed
  // one.
  r.Register<ScrollingBackground>("ScrollingBackground")
      .Field("backgroungSize", &ScrollingBackground::backgroungSize)
      .Field("paralaxSpeed", &ScrollingBackground::paralaxSpeed)
      .Field("viewZone", &ScrollingBackground::viewZone)
      .State("leftIndex", &ScrollingBackground::leftIndex)
      .State("rightIndex", &ScrollingBackground::rightIndex)
      .State("lastCameraX", &ScrollingBackground::lastCameraX);
  // platformWidth is State because Start derives it from the template's box whenever a platform is
  // set, overwriting any earlier value.
  r.Register<PlatformGenerator>("PlatformGenerator")
      .Field("platform", &PlatformGenerator::platform)
      .Field("generationPoint", &PlatformGenerator::generationPoint)
      .State("platformWidth", &PlatformGenerator::platformWidth);
  // destructionPoint is public but has no key: Start looks up "PlatformDestructionPoint" by name,
  // so that object must exist under exactly this name for platforms to be removed.
  r.Register<PlatformDestroyer>("PlatformDestroyer");
  r.Register<PressToStart>("PressToStart");
  r.Register<FallOutOfLevel>("FallOutOfLevel").Field("fallLimit", &FallOutOfLevel::fallLimit);
}

}  // namespace orv
