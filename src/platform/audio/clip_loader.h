// Loads a clip file by its kind: ".json" is synthesised by ClipSynth, ".wav" is read by LoadWav.
// Audio sources and asset caches use it, so they never care how a sound was made.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_result.h"
#include "platform/audio/clip_cache.h"
#include "platform/audio/clip_render_queue.h"

#include <string>

namespace orv {

// Synthesised clips longer than this are rendered on the queue's worker when one is given.
inline constexpr double kBackgroundRenderSeconds = 2.0;

struct ClipLoadOptions {
  // Renders synthesised clips longer than `backgroundSeconds` after the load returned; null: at once.
  ClipRenderQueue* background = nullptr;
  double backgroundSeconds = kBackgroundRenderSeconds;
  // Rendered clips are taken from and kept in it; null: always synthesised.
  const ClipCache* cache = nullptr;
  // False when nobody will ever hear the clip (headless runs mix in silence): a synthesised clip is
  // read and checked, its length known, but its samples are never made (it stays silent).
  bool isHeard = true;
};

// Everything rendered before it returns.
AudioResult<AudioClip> LoadClipFile(const std::string& path);
// The definition is read and checked at once (errors are returned as above), but a synthesised clip
// longer than `backgroundSeconds` comes back deferred: its length is known and its samples follow
// from `background`'s worker. Null `background` renders at once.
AudioResult<AudioClip> LoadClipFile(const std::string& path, ClipRenderQueue* background,
                                    double backgroundSeconds = kBackgroundRenderSeconds);
AudioResult<AudioClip> LoadClipFile(const std::string& path, const ClipLoadOptions& options);

}  // namespace orv
