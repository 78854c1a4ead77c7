// Private to the audio module: the JSON forms of synth layers, echoes, effect clips and music tracks.
// Every function reports into the FieldReader and returns a usable default after an error.
#pragma once

#include "platform/audio/clip_synth.h"
#include "platform/audio/json_fields.h"
#include "platform/audio/music_sequencer.h"

namespace orv::audio_detail {

// `isInstrument`: the note gives the frequency, so "frequency" is an error there.
SynthLayer ParseLayer(FieldReader& r, const Json& obj, const std::string& path, bool isInstrument);
EchoDef ParseEcho(FieldReader& r, const Json& obj, const std::string& path);
SynthClipDef ParseEffectJson(FieldReader& r, const Json& root, const std::string& defaultName);
MusicDef ParseMusicJson(FieldReader& r, const Json& root, const std::string& defaultName);

// Scales samples by `volume`, or to a loudest sample of `peak` when peak > 0.
void FinishLevel(AudioClip& clip, float volume, float peak);

}  // namespace orv::audio_detail
