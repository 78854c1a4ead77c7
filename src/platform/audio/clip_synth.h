// Sound effects and music synthesised from JSON (assets/audio/<name>.json), so sounds are data that
// can be tuned without recording anything. Rendering is deterministic: same JSON, same samples.
// The format is described in docs/audio.md.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_result.h"
#include "platform/audio/echo_effect.h"
#include "platform/audio/music_sequencer.h"
#include "platform/audio/synth_layer.h"

#include <atomic>
#include <string>
#include <variant>
#include <vector>

namespace orv {

// A sound effect: layers mixed into one mono clip.
struct SynthClipDef {
  std::string name;
  float duration = -1;  // seconds; < 0: until the last layer (and its echo) ends
  float volume = 1;
  float peak = 0;       // > 0: scale so the loudest sample is this, instead of by volume
  uint32_t seed = 1;    // noise seed
  EchoDef echo;
  std::vector<SynthLayer> layers;
};

// A definition read and checked but not yet rendered: its name, channels and exact length are known,
// so a clip can be announced at once and its samples rendered later (or on another thread).
struct ClipPlan {
  std::string name;
  int channels = 1;
  int64_t frames = 0;
  std::variant<SynthClipDef, MusicDef> def;

  double LengthSeconds() const { return static_cast<double>(frames) / kAudioSampleRate; }
  // Exactly `frames` frames. Music checks `cancel` between tones and stops early once it is set.
  AudioClip Render(const std::atomic<bool>* cancel = nullptr) const;
};

class ClipSynth {
 public:
  // Reads and checks a definition without rendering it (errors as LoadFile's).
  static AudioResult<ClipPlan> PlanFile(const std::string& path);
  static AudioResult<ClipPlan> PlanText(const std::string& text, const std::string& source);

  // Reads a sound effect or a music track (told apart by its "tracks" field) and renders it.
  // `source` names the file in errors; the clip's name defaults to its stem.
  static AudioResult<AudioClip> LoadFile(const std::string& path);
  static AudioResult<AudioClip> FromText(const std::string& text, const std::string& source);

  static AudioResult<SynthClipDef> ParseEffect(const std::string& text, const std::string& source);
  static AudioClip Render(const SynthClipDef& def);
  static int64_t FrameCount(const SynthClipDef& def);
};

}  // namespace orv
