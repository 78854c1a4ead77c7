// The sound-effect player. The first one made persists across scene loads and later copies remove
// themselves; every gameplay effect is played through it by name ("jump", "checkpoint", ...), by the
// rooms below the flow through SoundHook.
#pragma once

#include <string>
#include <vector>

#include "game/flow/sound.h"
#include "game/level/sound_hook.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/component.h"

namespace orv {

class AudioManager : public Component, public SoundHook {
 public:
  std::vector<Sound> sounds;
  static inline Ref<AudioManager> instance;
  Asset<AudioMixer> mixer;

  void Awake() override;
  // Plays the first entry named exactly `name`; nothing when there is none.
  void Play(const std::string& name) override;
  // Gives the first entry's source a new clip; the entry's own clip stays for ResetSound.
  void ChangeAudioClip(const std::string& name, const Asset<AudioClip>& clip) override;
  bool IsSceneOwn() const override { return false; }
  // Every entry gets a fresh source set up from the entry (restoring the table's clips).
  void ResetSound();
  // Whether the table holds an entry named exactly `name`.
  bool Has(const std::string& name) const;
  // Present for callers; has no effect.
  void Stop(const std::string& name) {}

 protected:
  void LoadMixer();
  Sound* FindSound(const std::string& name);
};

// A scene's own sound table (the water splash): no persistence, and entries marked playOnStart
// start as soon as they are set up.
class LocalAudioManager : public AudioManager {
 public:
  void Awake() override;
  bool IsSceneOwn() const override { return true; }
};

}  // namespace orv
