// The settings overlay's controller, in the scene "Settings" loaded over the main menu or a paused
// level: the music and sound switches, the control layout, volume controls and the privacy link.
// Every switch acts on the mixer and is stored at once. Owned by its object in "Settings".
#pragma once

#include "platform/audio/audio_mixer.h"
#include "platform/scene/asset_cache.h"
#include "platform/scene/component.h"

namespace orv {

class Slider;
class Text;
class TypeRegistry;

inline constexpr const char* kSettingsScene = "Settings";
// From this many decibels down, a volume control means silence.
inline constexpr float kVolumeCutDb = -40.0f;

class SettingsManager : public Component {
 public:
  Asset<AudioMixer> audioMixer;
  Ref<GameObject> musicButton;    // a Toggle and an Animator with "isOn" and "isOnStart"
  Ref<GameObject> soundButton;
  Ref<GameObject> ghostButton;    // may be empty: the switch of the best run's ghost in the levels
  Ref<GameObject> controlButton;  // a Toggle: on is layout 0
  Ref<Text> controlText;
  Ref<Slider> masterSlider;       // may be empty: a volume control showing the mixer's master volume

  void Start() override;
  void Update() override;

  void SetStartButton();
  void TurnOnMusic(bool active);
  void TurnOnSound(bool active);
  // The ghost of the best run (and the best-progress mark), from the next level on; stored at once.
  void TurnOnGhost(bool active);
  void SetControl(bool active);
  void SetMasterVolume(float volume);
  void SetMusicVolume(float volume);
  void SetSoundVolume(float volume);
  void CloseSettingsMenu();
  void OpenPrivacy();

 private:
  void TurnOn(bool active, const char* parameter, const Ref<GameObject>& button, const char* key);
  void StartSwitch(const Ref<GameObject>& button, const char* key);
};

void RegisterSettings(TypeRegistry& registry);

}  // namespace orv
