/*
 * Forwards sound requests by name to a player looked up in the engine at the moment of the call,
 * so callers hold no reference to one.
 */
#include "game/level/sound_hook.h"

#include "platform/scene/engine.h"

namespace orv {

void PlaySound(Engine& engine, const std::string& name) {
  if (auto* player = engine.FindObjectOfType<SoundHook>()) player->Play(name);
}

void PlaySceneSound(Engine& engine, const std::string& name) {
  for (SoundHook* player : engine.FindObjectsOfType<SoundHook>())
    if (player->IsSceneOwn()) {
      player->Play(name);
      return;
    }
}

void ChangeSoundClip(Engine& engine, const std::string& name, const Asset<AudioClip>& clip) {
  if (auto* player = engine.FindObjectOfType<SoundHook>()) player->ChangeAudioClip(name, clip);
}

}  // namespace orv
