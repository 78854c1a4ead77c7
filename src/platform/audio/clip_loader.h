// Loads a clip file by its kind: ".json" is synthesised by ClipSynth, ".wav" is read by LoadWav.
// Audio sources and asset caches use it, so they never care how a sound was made.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_result.h"

#include <string>

namespace orv {

AudioResult<AudioClip> LoadClipFile(const std::string& path);

}  // namespace orv
