/*
 * Sets up a level run and keeps its progress, essence count and overlays. Awake publishes
 * Instance, finds the checkpoint record and the labels, and spawns the hero; Start needs that hero
 * to apply particles and sounds and to take the first progress reading. Update refreshes the
 * progress until isPaused is set, and the overlays load as additive scenes on top of the level.
 */
#include "game/level/game_play_manager.h"

#include "game/level/check_point_data.h"
#include "game/level/hero_hook.h"
#include "game/level/notice.h"
#include "game/level/progress.h"
#include "game/level/sound_hook.h"
#include "platform/core/saturating.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/graphic.h"

namespace orv {

void GamePlayManager::Awake() {
  Instance.Reset(this);
  // The persistent scene is searched first, so after a reload this is the surviving record.
  checkPointData.Reset(FindComponentOn<CheckPointData>("CheckPointData"));
  progressText.Reset(FindComponentOn<Text>("ProgressText"));
  lightEssenceText.Reset(FindComponentOn<Text>("LightEssenceText"));
  // Last in Awake: SpawnHero needs checkPointData, and the hero has to exist before the Start
  // methods that look it up, such as the camera's.
  SpawnHero();
}

void GamePlayManager::SpawnHero() {
  CheckPointData* record = checkPointData.get();
  if (!record) {
    log().Error("GamePlayManager: the level has no \"CheckPointData\"; the hero cannot be placed");
    return;
  }
  // With no checkpoint reached, the positions are taken afresh from this level's start before they
  // are used below.
  if (!record->isCheckPointed) record->SetDefaultCheckPoint();
  if (GameObject* camera = Find("GamePlayCamera")) camera->transform().SetPosition(record->lastCheckPointCameraPos);
  for (auto& background : parallaxBackgrounds)
    if (background) background->transform().SetPosition({record->lastCheckPointCameraPos.x, 0, 0});
  hero.Reset(engine().Instantiate("Prefabs/Heroes/Orvalen", record->lastCheckPointHeroPos));
}

void GamePlayManager::Start() {
  SetParticlesAndSounds();
  mutableTime().timeScale = timeScale;
  goal.Reset(Find("Goal"));
  GameObject* spawn = Find("HeroSpawnPoint");
  // Measured from the spawn point, not from where the hero stands, so a continue keeps its
  // progress: with the spawn at x 0, the goal at 300 and a checkpoint at 120, the run resumes with
  // 180 left of 300.
  if (goal && spawn) originalDistance = goal->transform().position().x - spawn->transform().position().x;
  CalculateProgress();
}

void ApplyParticlesAndSounds(Engine& engine, HeroHook& hero, const Asset<Prefab>& move, const Asset<Prefab>& jump,
                             const Asset<Prefab>& land, const Asset<AudioClip>& moveSound,
                             const Asset<AudioClip>& jumpSound, const Asset<AudioClip>& landSound) {
  hero.SetStepParticles(move, jump, land);
  const std::pair<const char*, const Asset<AudioClip>*> clips[] = {
      {"moving", &moveSound}, {"jump", &jumpSound}, {"landing", &landSound}};
  for (const auto& [name, clip] : clips)
    if (*clip) ChangeSoundClip(engine, name, *clip);
}

void GamePlayManager::SetParticlesAndSounds() {
  GameObject* h = hero.get();
  auto* controller = h ? h->GetComponent<HeroHook>() : nullptr;
  if (!controller) return;
  ApplyParticlesAndSounds(engine(), *controller, moveParticle, jumpParticle, landParticle, moveSound, jumpSound, landSound);
}

void GamePlayManager::CalculateProgress() {
  if (!goal || !hero) return;
  currentDistance = goal->transform().position().x - hero->transform().position().x;
  progress = ProgressPercent(currentDistance, originalDistance);
  if (progressText) progressText->SetText(std::to_string(progress) + "%");
}

void GamePlayManager::Update() {
  // Escape pauses a running level; once paused, it only hides the guide panel if one is found.
  if (input().GetKeyDown("escape")) {
    if (!isPaused) {
      Pause();
    } else if (GameObject* guide = Find("GuidePanel")) {
      guide->SetActive(false);
    }
  }
  if (!isPaused && hero) CalculateProgress();
}

void GamePlayManager::Pause() {
  // Set before the load, which is asynchronous, so another Escape or an application pause does not
  // open a second overlay meanwhile.
  isPaused = true;
  engine().sceneManager().LoadSceneAsync("Pause", LoadSceneMode::Additive);
}

void GamePlayManager::OnApplicationPause(bool paused) {
  if (paused && !isPaused) Pause();
}

void GamePlayManager::SetMapTitle() {
  if (mapTitleText) mapTitleText->SetText(mapName);
}

void GamePlayManager::IncreseLightEssence(int value) {
  // Saturating, so a huge count stops at the limit of int instead of overflowing.
  lightEssence = SaturatingAdd(lightEssence, value);
  UpdateScoreText();
}

void GamePlayManager::UpdateScoreText() {
  if (lightEssenceText) lightEssenceText->SetText(std::to_string(lightEssence));
}

void GamePlayManager::GameOver() { engine().sceneManager().LoadSceneAsync("GameOver", LoadSceneMode::Additive); }

void GamePlayManager::ShowNoticeAdsNotReady() {
  ShowNotice(engine(), tempNotice, kAdsNotReadyMessage, {"ShopCanvas", "GameOverCanvas"});
}

}  // namespace orv
