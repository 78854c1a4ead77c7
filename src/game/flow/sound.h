// One named entry of a sound table: the clip and how its source plays it. Edited in scene data; the
// source is made at run time by the player that owns the table.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/field_codec.h"

namespace orv {

struct Sound {
  std::string name;
  Asset<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnStart = false;
  Ref<AudioSource> source;  // run time only

  static void Describe(FieldSet<Sound>& f) {
    f.Field("name", &Sound::name)
        .Field("clip", &Sound::clip)
        .Field("volume", &Sound::volume)
        .Field("pitch", &Sound::pitch)
        .Field("loop", &Sound::loop)
        .Field("playOnStart", &Sound::playOnStart);
  }
};

// Gives `owner` a new audio source set up from the entry and routed to the mixer's first group
// matching `group`; the entry keeps it in `source`.
void SetUpSource(GameObject& owner, Sound& sound, const Asset<AudioMixer>& mixer, const char* group);

}  // namespace orv
