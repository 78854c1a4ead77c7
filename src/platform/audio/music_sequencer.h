// Music as data: instruments (synth layers played at each note's pitch) and tracks of notes in beats,
// rendered into one stereo clip that loops without a seam. See docs/audio.md for the JSON form.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_result.h"
#include "platform/audio/echo_effect.h"
#include "platform/audio/synth_layer.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct MusicNote {
  int midi = 60;
  double start = 0;   // beats from the start of the track
  double length = 1;  // beats the note is held; the instrument's release follows
  float velocity = 1;
};

struct MusicTrack {
  std::string instrument;
  float volume = 1;
  float pan = 0;      // -1 left .. 1 right
  std::vector<MusicNote> notes;
};

struct MusicDef {
  std::string name;
  float tempo = 90;          // beats per minute
  int beatsPerBar = 4;
  double lengthBeats = 0;    // 0: the end of the last note, rounded up to a whole bar
  bool isLoop = true;        // tails of notes past the end wrap round to the start
  float volume = 1;
  float peak = 0;            // > 0: scale so the loudest sample is this, instead of by volume
  uint32_t seed = 1;
  EchoDef echo;
  std::map<std::string, std::vector<SynthLayer>> instruments;
  std::vector<MusicTrack> tracks;
};

class MusicSequencer {
 public:
  static AudioResult<MusicDef> Parse(const std::string& text, const std::string& source);
  // Stops between tones once `cancel` reads true (the result is then incomplete; callers drop it).
  static AudioClip Render(const MusicDef& def, const std::atomic<bool>* cancel = nullptr);
  static double LengthSeconds(const MusicDef& def);
  static int64_t FrameCount(const MusicDef& def);
};

// "C4" is MIDI 60 and "A4" 440 Hz; '#' sharpens and 'b' flattens ("F#3", "Bb2"). False if not a note.
bool ParseNoteName(std::string_view text, int& midi);
float MidiToHz(float midi);

}  // namespace orv
