// A component that plays one clip at a time through a mixer group: the game's sound players make one
// per entry of their tables, and scenes can place them directly.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/asset_cache.h"
#include "platform/scene/component.h"

namespace orv {

class AudioSource : public Component {
 public:
  Asset<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;
  // Scene data may route by name: the mixer asset and the group ("Sound", "Music").
  Asset<AudioMixer> mixer;
  std::string outputGroup;
  // The group the output goes to; set from `mixer` and `outputGroup` on Awake, or by code.
  AudioMixerGroup outputAudioMixerGroup;
  // The name this source is known by in a sound table ("jump"); recorded with each play.
  std::string soundName;

  void Awake() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

  // Plays the clip from its start (a clip still playing restarts).
  void Play();
  void Stop();
  bool isPlaying() const;

 private:
  VoiceId voice_ = kNoVoice;
};

}  // namespace orv
