// The music player. The first one persists across loads so a track plays on through restarts; when it
// is destroyed (leaving a level), the next scene's own player takes over with that scene's track.
#pragma once

#include "game/flow/sound.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/component.h"

namespace orv {

class BGMManager : public Component {
 public:
  static inline Ref<BGMManager> bgmInstance;
  Sound music;
  Asset<AudioMixer> mixer;

  void Awake() override;
  void Start() override { PlayMusic(); }
  void PlayMusic();

 private:
  bool isCopy_ = false;
};

}  // namespace orv
