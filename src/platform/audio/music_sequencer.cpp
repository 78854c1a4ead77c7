#include "platform/audio/music_sequencer.h"

#include "platform/audio/synth_json.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <compare>
#include <filesystem>
#include <utility>

namespace orv {

using audio_detail::FieldReader;
using audio_detail::Json;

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

namespace audio_detail {

namespace {

bool ReadPitch(FieldReader& r, const Json& v, const std::string& path, std::vector<int>& out) {
  if (v.is_array()) {
    if (v.empty()) {
      r.Fail(path, "expected at least one note in the chord");
      return false;
    }
    for (size_t i = 0; i < v.size(); ++i)
      if (!ReadPitch(r, v[i], FieldReader::Index(path, i), out)) return false;
    return true;
  }
  int midi = 0;
  if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 127) {
    out.push_back(static_cast<int>(v.get<int64_t>()));
    return true;
  }
  if (v.is_string() && ParseNoteName(v.get<std::string>(), midi)) {
    out.push_back(midi);
    return true;
  }
  r.Fail(path, "expected a note name like \"A3\" or a MIDI number 0..127");
  return false;
}

// A note is {"note": "A3", "start": 0, "length": 2, "velocity": 0.8} or the short form
// ["A3", start, length(, velocity)]; "note" may be a chord, ["A3", "C4", "E4"].
void ReadNotes(FieldReader& r, const Json& v, const std::string& path, std::vector<MusicNote>& out) {
  std::vector<int> pitches;
  float start = 0, length = 1, velocity = 1;
  if (v.is_array()) {
    if (v.size() < 3 || v.size() > 4) {
      r.Fail(path, "expected [note, start, length] or [note, start, length, velocity]");
      return;
    }
    if (!ReadPitch(r, v[0], FieldReader::Index(path, 0), pitches)) return;
    start = r.NumberValue(v[1], FieldReader::Index(path, 1), 0, 100000, 0);
    length = r.NumberValue(v[2], FieldReader::Index(path, 2), 0.01f, 10000, 1);
    if (v.size() == 4) velocity = r.NumberValue(v[3], FieldReader::Index(path, 3), 0, 4, 1);
  } else {
    if (!r.ExpectObject(v, path, {"note", "start", "length", "velocity"})) return;
    if (!v.contains("note")) {
      r.Fail(FieldReader::Join(path, "note"), "missing");
      return;
    }
    if (!ReadPitch(r, v["note"], FieldReader::Join(path, "note"), pitches)) return;
    start = r.Number(v, path, "start", 0, 0, 100000);
    length = r.Number(v, path, "length", 1, 0.01f, 10000);
    velocity = r.Number(v, path, "velocity", 1, 0, 4);
  }
  for (int p : pitches) out.push_back({p, start, length, velocity});
}

std::vector<SynthLayer> ReadInstrument(FieldReader& r, const Json& v, const std::string& path) {
  std::vector<SynthLayer> layers;
  if (v.is_object() && v.contains("layers")) {
    if (!r.ExpectObject(v, path, {"layers"})) return layers;
    const Json& list = v["layers"];
    if (!list.is_array() || list.empty()) {
      r.Fail(FieldReader::Join(path, "layers"), "expected an array of at least one layer");
      return layers;
    }
    for (size_t i = 0; i < list.size(); ++i)
      layers.push_back(ParseLayer(r, list[i], FieldReader::Index(FieldReader::Join(path, "layers"), i), true));
  } else {
    layers.push_back(ParseLayer(r, v, path, true));
  }
  return layers;
}

}  // namespace

MusicDef ParseMusicJson(FieldReader& r, const Json& root, const std::string& defaultName) {
  MusicDef def;
  if (!r.ExpectObject(root, "", {"name", "tempo", "beatsPerBar", "bars", "beats", "loop", "volume", "peak",
                                 "seed", "echo", "instruments", "tracks"}))
    return def;
  def.name = r.Text(root, "", "name", defaultName);
  def.tempo = r.Number(root, "", "tempo", def.tempo, 20, 400);
  def.beatsPerBar = static_cast<int>(r.Number(root, "", "beatsPerBar", 4, 1, 16));
  if (root.contains("bars")) def.lengthBeats = r.Number(root, "", "bars", 0, 1, 1000) * def.beatsPerBar;
  if (root.contains("beats")) def.lengthBeats = r.Number(root, "", "beats", 0, 1, 10000);
  def.isLoop = r.Bool(root, "", "loop", true);
  def.volume = r.Number(root, "", "volume", 1, 0, 4);
  def.peak = r.Number(root, "", "peak", 0, 0, 1);
  if (auto it = root.find("seed"); it != root.end()) {
    if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 0xFFFFFFFFll)
      def.seed = static_cast<uint32_t>(it->get<int64_t>());
    else
      r.Fail("seed", "expected a whole number from 0 to 4294967295");
  }
  def.echo = ParseEcho(r, root, "");

  auto inst = root.find("instruments");
  if (inst == root.end() || !inst->is_object() || inst->empty()) {
    r.Fail("instruments", "expected an object of named instruments");
    return def;
  }
  for (auto it = inst->begin(); it != inst->end(); ++it)
    def.instruments[it.key()] = ReadInstrument(r, it.value(), FieldReader::Join("instruments", it.key()));

  static const Json kNone;
  auto found = root.find("tracks");
  const Json& tracks = found != root.end() ? *found : kNone;
  if (!tracks.is_array() || tracks.empty()) {
    r.Fail("tracks", "expected an array of at least one track");
    return def;
  }
  for (size_t t = 0; t < tracks.size(); ++t) {
    const std::string p = FieldReader::Index("tracks", t);
    const Json& tj = tracks[t];
    if (!r.ExpectObject(tj, p, {"instrument", "volume", "pan", "repeat", "every", "notes"})) break;
    MusicTrack track;
    track.instrument = r.Text(tj, p, "instrument", "");
    if (!def.instruments.count(track.instrument))
      r.Fail(FieldReader::Join(p, "instrument"), "no instrument named \"" + track.instrument + "\"");
    track.volume = r.Number(tj, p, "volume", 1, 0, 4);
    track.pan = r.Number(tj, p, "pan", 0, -1, 1);
    const int repeat = static_cast<int>(r.Number(tj, p, "repeat", 1, 1, 256));
    const float every = r.Number(tj, p, "every", 0, 0, 10000);
    if (repeat > 1 && every <= 0) r.Fail(FieldReader::Join(p, "every"), "needed with repeat: beats between repeats");
    auto notes = tj.find("notes");
    if (notes == tj.end() || !notes->is_array()) {
      r.Fail(FieldReader::Join(p, "notes"), "expected an array of notes");
      break;
    }
    std::vector<MusicNote> once;
    for (size_t n = 0; n < notes->size(); ++n) ReadNotes(r, (*notes)[n], FieldReader::Index(FieldReader::Join(p, "notes"), n), once);
    for (int k = 0; k < repeat; ++k)
      for (MusicNote note : once) {
        note.start += k * static_cast<double>(every);
        track.notes.push_back(note);
      }
    def.tracks.push_back(std::move(track));
  }
  if (r.Failed()) return def;

  double lastEnd = 0;
  for (const auto& track : def.tracks)
    for (const auto& n : track.notes) lastEnd = std::max(lastEnd, n.start + n.length);
  if (def.lengthBeats <= 0) def.lengthBeats = std::ceil(lastEnd / def.beatsPerBar - 1e-9) * def.beatsPerBar;
  for (size_t t = 0; t < def.tracks.size(); ++t)
    for (const auto& n : def.tracks[t].notes)
      if (n.start >= def.lengthBeats) {
        r.Fail(FieldReader::Join(FieldReader::Index("tracks", t), "notes"),
               "a note starts at beat " + std::to_string(n.start) + ", after the track's end");
        return def;
      }
  return def;
}

}  // namespace audio_detail

AudioResult<MusicDef> MusicSequencer::Parse(const std::string& text, const std::string& source) {
  FieldReader r(source);
  auto root = r.Parse(text);
  if (!root) return AudioResult<MusicDef>::Fail(r.Error());
  MusicDef def = audio_detail::ParseMusicJson(r, *root, std::filesystem::path(source).stem().string());
  if (r.Failed()) return AudioResult<MusicDef>::Fail(r.Error());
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
