#include "platform/audio/music_sequencer.h"

#include "platform/audio/synth_json.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <compare>
#include <filesystem>
#include <utility>

namespace orv {

using Json = JsonFields::Json;

bool ParseNoteName(std::string_view text, int& midi) {
  static const int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.size() < 2) return false;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (letter < 'A' || letter > 'G') return false;
  int semitone = kOffsets[letter - 'A'];
  size_t i = 1;
  if (text[i] == '#') ++semitone, ++i;
  else if (text[i] == 'b') --semitone, ++i;
  if (i >= text.size()) return false;
  bool negative = false;
  if (text[i] == '-') negative = true, ++i;
  if (i + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  const int octave = (text[i] - '0') * (negative ? -1 : 1);
  midi = (octave + 1) * 12 + semitone;
  return midi >= 0 && midi <= 127;
}

float MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

AudioResult<MusicDef> MusicSequencer::Parse(const std::string& text, const std::string& source) {
  JsonFields r(source);
  JsonFields::Json root;
  if (!r.ParseText(text, root, /*requireObject=*/false)) return AudioResult<MusicDef>::Fail(r.Error());
  MusicDef def = audio_detail::ParseMusicJson(r, root, std::filesystem::path(source).stem().string());
  if (!r.ok()) return AudioResult<MusicDef>::Fail(r.Error());
  return AudioResult<MusicDef>::Ok(std::move(def));
}

double MusicSequencer::LengthSeconds(const MusicDef& def) { return def.lengthBeats * 60.0 / def.tempo; }

int64_t MusicSequencer::FrameCount(const MusicDef& def) { return std::llround(LengthSeconds(def) * kAudioSampleRate); }

AudioClip MusicSequencer::Render(const MusicDef& def, const std::atomic<bool>* cancel) {
  AudioClip clip;
  clip.name = def.name;
  clip.channels = 2;
  const size_t frames = static_cast<size_t>(FrameCount(def));
  clip.samples.assign(frames * 2, 0.0f);
  if (frames == 0) return clip;
  const double secondsPerBeat = 60.0 / def.tempo;
  // Music repeats itself: the same instrument layer at the same pitch and length gives the same samples
  // (only noise depends on the note's seed), so each distinct tone is rendered once and added wherever
  // it sounds. That is most of a track's notes; only the order of the additions differs from rendering
  // every note on its own, which changes nothing beyond float rounding.
  struct ToneKey {
    const SynthLayer* layer;
    float hz;
    double hold;
    uint32_t seed;  // 0 unless the layer is noise
    auto operator<=>(const ToneKey&) const = default;
  };
  struct Placement {
    size_t at;
    float left, right;
  };
  std::map<ToneKey, size_t> groupOf;
  std::vector<std::pair<ToneKey, std::vector<Placement>>> groups;
  uint32_t noteIndex = 0;
  for (const MusicTrack& track : def.tracks) {
    auto inst = def.instruments.find(track.instrument);
    if (inst == def.instruments.end()) continue;
    const float left = std::min(1.0f, 1.0f - track.pan), right = std::min(1.0f, 1.0f + track.pan);
    for (const MusicNote& note : track.notes) {
      const double noteStart = note.start * secondsPerBeat, noteLength = note.length * secondsPerBeat;
      const float hz = MidiToHz(static_cast<float>(note.midi));
      for (size_t li = 0; li < inst->second.size(); ++li) {
        const SynthLayer& l = inst->second[li];
        const float layerHz = hz * l.ratio * std::pow(2.0f, l.detune / 1200.0f);
        const double hold = l.length >= 0 ? std::max(0.0, static_cast<double>(l.length - l.envelope.release)) : noteLength;
        const uint32_t seed = MixSeed(def.seed, MixSeed(noteIndex, static_cast<uint32_t>(li)));
        const ToneKey key{&l, layerHz, hold, l.waveform == Waveform::Noise ? seed : 0u};
        auto [it, isNew] = groupOf.try_emplace(key, groups.size());
        if (isNew) groups.push_back({key, {}});
        const float gain = track.volume * note.velocity;
        size_t at = static_cast<size_t>(std::llround((noteStart + l.start) * kAudioSampleRate));
        if (def.isLoop) at %= frames;
        groups[it->second].second.push_back({at, gain * left, gain * right});
      }
      ++noteIndex;
    }
  }
  std::vector<float> tone;
  float* out = clip.samples.data();
  for (const auto& [key, placements] : groups) {
    if (cancel && cancel->load(std::memory_order_relaxed)) return clip;
    // A noise layer is rendered with its own note's seed; the others never read the seed.
    RenderTone(*key.layer, key.hz, key.hz, key.hold, key.seed ? key.seed : 1u, tone);
    for (const Placement& p : placements) {
      size_t at = p.at, k = 0;
      while (k < tone.size() && at < frames) {
        const size_t n = std::min(tone.size() - k, frames - at);
        for (size_t j = 0; j < n; ++j) {
          out[(at + j) * 2] += tone[k + j] * p.left;
          out[(at + j) * 2 + 1] += tone[k + j] * p.right;
        }
        k += n;
        at += n;
        if (!def.isLoop) break;
        at = 0;  // the tail of a note at the end sounds at the start of the next time round
      }
    }
  }
  ApplyEcho(clip, def.echo, def.isLoop);
  audio_detail::FinishLevel(clip, def.volume, def.peak);
  return clip;
}

}  // namespace orv
