// Reading and writing WAV files. Loading converts any PCM or float WAV SDL understands to the engine's
// format (float, 48 kHz, mono stays mono, anything wider becomes stereo); saving writes 16-bit PCM.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_result.h"

#include <string>

namespace orv {

// The clip is named `name`, or the file's stem when `name` is empty.
AudioResult<AudioClip> LoadWav(const std::string& path, const std::string& name = "");

// Writes the clip as 16-bit PCM at its own rate and channel count. Returns false with `error` set when
// the file cannot be written.
bool SaveWav(const AudioClip& clip, const std::string& path, std::string& error);

}  // namespace orv
