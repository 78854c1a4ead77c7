/*
 * Turns a table of named sounds into audio sources on the manager's own object and plays them by
 * name. Both Awake methods load the mixer before setting up sources, because the mixer group is
 * assigned during that step. Play and ChangeAudioClip then reach a source through its table entry.
 */
#include "game/flow/audio_manager.h"

#include "platform/scene/engine.h"

namespace orv {

void SetUpSource(GameObject& owner, Sound& sound, const Asset<AudioMixer>& mixer, const char* group) {
  auto& source = owner.AddComponent<AudioSource>();
  source.clip = sound.clip;
  source.volume = sound.volume;
  source.pitch = sound.pitch;
  source.loop = sound.loop;
  source.soundName = sound.name;
  if (mixer) source.outputAudioMixerGroup = mixer->FindGroup(group);
  // Lookups play through this reference, so setting an entry up again redirects it to the newest
  // source.
  sound.source.Reset(&source);
}

void AudioManager::LoadMixer() {
  auto m = engine().assets().LoadAsset<AudioMixer>("Audio/MainMixer");
  if (m.ok()) {
    mixer = m.value();
  } else {
    log().Error(m.error());
  }
}

void AudioManager::Awake() {
  // A later copy returns before it makes any source, so the surviving instance keeps its table and
  // sources.
  if (instance && instance.get() != this) {
    engine().Destroy(&gameObject());
    return;
  }
  instance.Reset(this);
  engine().DontDestroyOnLoad(gameObject());
  LoadMixer();
  for (Sound& s : sounds) SetUpSource(gameObject(), s, mixer, "Sound");
}

void LocalAudioManager::Awake() {
  LoadMixer();
  for (Sound& s : sounds) {
    SetUpSource(gameObject(), s, mixer, "Sound");
    if (s.playOnStart && s.source) s.source->Play();
  }
}

Sound* AudioManager::FindSound(const std::string& name) {
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

bool AudioManager::Has(const std::string& name) const {
  for (const Sound& s : sounds)
    if (s.name == name) return true;
  return false;
}

void AudioManager::Play(const std::string& name) {
  if (Sound* s = FindSound(name); s && s->source) s->source->Play();
}

void AudioManager::ChangeAudioClip(const std::string& name, const Asset<AudioClip>& clip) {
  if (Sound* s = FindSound(name); s && s->source) s->source->clip = clip;
}

void AudioManager::ResetSound() {
  for (Sound& s : sounds) SetUpSource(gameObject(), s, mixer, "Sound");
}

}  // namespace orv
