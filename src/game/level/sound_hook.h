// SoundHook: the sound-effect players as the level, the hero and the enemies reach them. The players
// belong to the flow above (AudioManager, persistent, and LocalAudioManager, one scene's own table),
// which implements this beside Component. Every effect is asked for by name ("jump", "checkpoint", ...);
// a request finds the first active player, persistent first, and does nothing when there is none.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/scene/asset_cache.h"

namespace orv {

class Engine;

class SoundHook {
 public:
  virtual ~SoundHook() = default;
  // Plays the first entry named exactly `name`; nothing when there is none.
  virtual void Play(const std::string& name) = 0;
  // Gives the first entry's source a new clip (the run's movement sounds).
  virtual void ChangeAudioClip(const std::string& name, const Asset<AudioClip>& clip) = 0;
  // A scene's own table (the water's splash), rather than the player every scene shares.
  virtual bool IsSceneOwn() const = 0;
};

// Plays `name` on the first sound-effect player found.
void PlaySound(Engine& engine, const std::string& name);
// Plays `name` on the first player that is a scene's own table.
void PlaySceneSound(Engine& engine, const std::string& name);
// Gives entry `name` of the first player found a new clip.
void ChangeSoundClip(Engine& engine, const std::string& name, const Asset<AudioClip>& clip);

}  // namespace orv
