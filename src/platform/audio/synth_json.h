// Private to the audio module: the JSON forms of synth layers, echoes, effect clips and music tracks.
// Every function reports into the JsonFields and returns a usable default after an error.
#pragma once

#include "platform/audio/clip_synth.h"
#include "platform/core/json_fields.h"
#include "platform/audio/music_sequencer.h"

namespace orv::audio_detail {

using Json = JsonFields::Json;

// `isInstrument`: the note gives the frequency, so "frequency" is an error there.
SynthLayer ParseLayer(JsonFields& r, const Json& obj, const std::string& path, bool isInstrument);
EchoDef ParseEcho(JsonFields& r, const Json& obj, const std::string& path);
SynthClipDef ParseEffectJson(JsonFields& r, const Json& root, const std::string& defaultName);
MusicDef ParseMusicJson(JsonFields& r, const Json& root, const std::string& defaultName);

// Scales samples by `volume`, or to a loudest sample of `peak` when peak > 0.
void FinishLevel(AudioClip& clip, float volume, float peak);

}  // namespace orv::audio_detail
