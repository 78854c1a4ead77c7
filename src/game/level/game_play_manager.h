// The level manager: one per level scene, on "GamePlayManager". It spawns the hero at the start or the
// last checkpoint, sets the level's time scale, turns the hero's position into the progress shown in
// the heads-up display, counts the run's light essences and opens the pause and game-over overlays.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/prefab.h"

namespace orv {

class CheckPointData;
class HeroHook;
class Text;

class GamePlayManager : public Component {
 public:
  // The manager of the level scene loaded last; never cleared (empty once its scene is gone).
  static inline Ref<GamePlayManager> Instance;

  std::string worldID;
  std::string mapName;
  Ref<Text> mapTitleText;
  Asset<Prefab> moveParticle, jumpParticle, landParticle;
  Asset<AudioClip> moveSound, jumpSound, landSound;
  Ref<GameObject> hero;
  int lightEssence = 0;
  int maxLightEssence = 10;
  float timeScale = 0.95f;
  bool isPaused = false;
  Ref<CheckPointData> checkPointData;
  std::vector<Ref<GameObject>> parallaxBackgrounds;
  Ref<GameObject> goal;
  int progress = 0;
  Ref<Text> progressText;
  Ref<Text> lightEssenceText;
  float originalDistance = 0;
  float currentDistance = 0;
  Ref<GameObject> tempNotice;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void SpawnHero();
  void SetParticlesAndSounds();
  void CalculateProgress();
  void Pause();
  void SetMapTitle();
  void IncreseLightEssence(int value);
  void GameOver();
  // "Video is not ready yet...", over the shop, else the game-over overlay, else any canvas; one at a time.
  void ShowNoticeAdsNotReady();

 private:
  void UpdateScoreText();
};

// Applies a set of particles and sounds to a hero: templates that exist replace the hero's, clips that
// exist replace the sound table's "moving", "jump" and "landing". Empty entries change nothing.
void ApplyParticlesAndSounds(Engine& engine, HeroHook& hero, const Asset<Prefab>& move, const Asset<Prefab>& jump,
                             const Asset<Prefab>& land, const Asset<AudioClip>& moveSound,
                             const Asset<AudioClip>& jumpSound, const Asset<AudioClip>& landSound);

}  // namespace orv
