// Loads a clip file by its kind: ".json" is synthesised by ClipSynth, ".wav" is read by LoadWav.
// Audio sources and asset caches use it, so they never care how a sound was made.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_result.h"
#include "platform/audio/clip_render_queue.h"

#include <string>

namespace orv {

// Synthesised clips longer than this are rendered on the queue's worker when one is given.
inline constexpr double kBackgroundRenderSeconds = 2.0;

// Everything rendered before it returns.
AudioResult<AudioClip> LoadClipFile(const std::string& path);
// The definition is read and checked at once (errors are returned as above), but a synthesised clip
// longer than `backgroundSeconds` comes back deferred: its length is known and its samples follow
// from `background`'s worker. Null `background` renders at once.
AudioResult<AudioClip> LoadClipFile(const std::string& path, ClipRenderQueue* background,
                                    double backgroundSeconds = kBackgroundRenderSeconds);

}  // namespace orv
