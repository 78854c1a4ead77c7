/*
 * Enters the scene-flow and sound components in the type registry, tying names to member pointers
 * in one chained call per type. For LoadingScreen and PauseManager, Field takes what the scene
 * sets up, State what the code fills in while running, and Operation the methods reachable by
 * name. Some types come in through register functions of their own, called on the same registry.
 */
#include "game/flow/register_flow.h"

#include "game/flow/animation_sound.h"
#include "game/flow/audio_manager.h"
#include "game/flow/bgm_manager.h"
#include "game/flow/death_replay.h"
#include "game/flow/first_scene_loader.h"
#include "game/flow/game_clear_manager.h"
#include "game/flow/game_over_manager.h"
#include "game/flow/load_scene.h"
#include "game/flow/loading_screen.h"
#include "game/flow/pause_manager.h"
#include "game/flow/run_ghost.h"
#include "game/data/player_data.h"
#include "game/level/game_play_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/scene/type_registry.h"

namespace orv {

void RegisterFlow(TypeRegistry& r) {
  r.Register<AudioManager>("AudioManager")
      .Field("sounds", &AudioManager::sounds)
      .Operation("Play", &AudioManager::Play)
      .Operation("ResetSound", &AudioManager::ResetSound)
      .Operation("Stop", &AudioManager::Stop);
  // Adds no members of its own here; Base points to AudioManager, entered just above.
  r.Register<LocalAudioManager>("LocalAudioManager").Base<AudioManager>();
  r.Register<AnimationSound>("AnimationSound").Operation("PlaySound", &AnimationSound::PlaySound);
  r.Register<FirstSceneLoader>("FirstSceneLoader").Field("sceneName", &FirstSceneLoader::sceneName);
  r.Register<BGMManager>("BGMManager").Field("music", &BGMManager::music).Operation("PlayMusic", &BGMManager::PlayMusic);
  // The running load, `async`, stays out of the registry: the Loading sequence sets it afresh at
  // each start.
  r.Register<LoadScene>("LoadScene")
      .Field("loadingObj", &LoadScene::loadingObj)
      .Operation("Load", &LoadScene::Load)
      .Operation("LoadSceneWithoutBGM", &LoadScene::LoadSceneWithoutBGM)
      .Operation("LoadingScene", &LoadScene::LoadingScene)
      .Operation("LoadAdditive", &LoadScene::LoadAdditive)
      .Operation("LoadingAdditive", &LoadScene::LoadingAdditive)
      .Operation("CloseAdditive", &LoadScene::CloseAdditive)
      .Operation("PauseScene", &LoadScene::PauseScene);
  // Begin is no operation because LoadScene calls it directly, with a load handle that exists only
  // at run time.
  r.Register<LoadingScreen>("LoadingScreen")
      .Field("titles", &LoadingScreen::titles)
      .Field("titleText", &LoadingScreen::titleText)
      .Field("barFill", &LoadingScreen::barFill)
      .Field("fillPerSecond", &LoadingScreen::fillPerSecond)
      .State("shownProgress", &LoadingScreen::shownProgress)
      .State("sceneName", &LoadingScreen::sceneName);
  // gamePlayManager is State because Start looks it up and overwrites whatever it held.
  r.Register<PauseManager>("PauseManager")
      .State("gamePlayManager", &PauseManager::gamePlayManager)
      .Field("buttonsPanel", &PauseManager::buttonsPanel)
      .Field("countdownText", &PauseManager::countdownText)
      .Operation("Resume", &PauseManager::Resume)
      .Operation("Restart", &PauseManager::Restart)
      .Operation("BackToMenu", &PauseManager::BackToMenu)
      .Operation("Settings", &PauseManager::Settings)
      .Operation("PauseGame", &PauseManager::PauseGame);
  // RegisterRunGhost sits beside its component in run_ghost.cpp, so a new RunGhost member is added
  // there and not here.
  RegisterGameOver(r);
  RegisterRunGhost(r);
  RegisterDeathReplay(r);
  // PauseManager::Start finds this type by the string "GameClearManager" to unload a pause overlay
  // that comes up over a finished level. A name that is not found is skipped silently, so a rename
  // must be made in both places.
  r.Register<GameClearManager>("GameClearManager")
      .State("gamePlayManager", &GameClearManager::gamePlayManager)
      .State("playerData", &GameClearManager::playerData)
      .Field("progressText", &GameClearManager::progressText)
      .Field("lightText", &GameClearManager::lightText)
      .Field("nextLevelButton", &GameClearManager::nextLevelButton)
      .State("levelId", &GameClearManager::levelId)
      .Operation("UnlockAchievement", &GameClearManager::UnlockAchievement)
      .Operation("SetTexts", &GameClearManager::SetTexts)
      .Operation("NextLevel", &GameClearManager::NextLevel)
      .Operation("Restart", &GameClearManager::Restart)
      .Operation("BackToMenu", &GameClearManager::BackToMenu);
}

}  // namespace orv
