/*
 * Turns parsed JSON into effect and music definitions, checking types, ranges and timing on the
 * way, and sets the final level of rendered samples. Errors are recorded in the JsonFields passed
 * through the calls, and parsing often carries on with a default after one. A returned definition
 * therefore counts only if the reader is still ok afterwards, as MusicSequencer::Parse checks.
 * Effects and music share the layer and echo parsers; for music, instruments are read before
 * tracks because tracks refer to them by name.
 */
#include "platform/audio/synth_json.h"

#include <algorithm>
#include <cmath>

namespace orv::audio_detail {

namespace {

// Accepts a plain number for a constant value or an object for a moving one. An absent key returns
// `fallback` without a range check, so a layer's own default may lie outside min..max.
Sweep ParseSweep(JsonFields& r, const Json& obj, const std::string& path, const char* key, Sweep fallback,
                 float min, float max) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  const std::string p = JsonFields::Join(path, key);
  if (it->is_number()) {
    const float v = r.NumberValue(*it, p, min, max, fallback.start);
    // Equal ends make the sweep constant: 440 becomes start 440 and end 440.
    return {v, v, fallback.curve};
  }
  if (!it->is_object()) {
    r.Fail(p, "expected a number or {\"start\", \"end\", \"curve\"}");
    return fallback;
  }
  if (!r.ExpectObject(*it, p, {"start", "end", "curve"})) return fallback;
  if (!it->contains("start")) {
    r.Fail(JsonFields::Join(p, "start"), "missing");
    return fallback;
  }
  Sweep s;
  s.start = r.NumberOr(*it, p, "start", 0, min, max);
  // Without an end the sweep stays at its start, so {"start": 300} means the same as the number
  // 300.
  s.end = r.NumberOr(*it, p, "end", s.start, min, max);
  const std::string curve = r.TextOr(*it, p, "curve", "exp");
  if (curve == "exp") s.curve = SweepCurve::Exponential;
  else if (curve == "linear") s.curve = SweepCurve::Linear;
  else r.Fail(JsonFields::Join(p, "curve"), "expected \"exp\" or \"linear\"");
  return s;
}

// Leaves `out` untouched for an unknown name, so the caller keeps its default waveform and reports
// the error itself.
bool ParseWaveform(const std::string& name, Waveform& out) {
  static const std::pair<const char*, Waveform> kNames[] = {{"sine", Waveform::Sine},
                                                           {"square", Waveform::Square},
                                                           {"triangle", Waveform::Triangle},
                                                           {"saw", Waveform::Saw},
                                                           {"noise", Waveform::Noise}};
  for (const auto& [n, w] : kNames)
    if (name == n) {
      out = w;
      return true;
    }
  return false;
}

uint32_t ParseSeed(JsonFields& r, const Json& root) {
  auto it = root.find("seed");
  if (it == root.end()) return 1;
  // The range is tested on the 64-bit value, before narrowing: 4294967296 would otherwise wrap to
  // seed 0.
  if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 0xFFFFFFFFll) {
    r.Fail("seed", "expected a whole number from 0 to 4294967295");
    return 1;
  }
  return static_cast<uint32_t>(it->get<int64_t>());
}

// Appends the MIDI numbers of one note or chord to `out`. Chords are read by recursion, so nested
// arrays flatten: ["A3", ["C4", "E4"]] adds 57, 60 and 64. On failure `out` may already hold the
// earlier notes of the chord, so the caller must drop it.
bool ReadPitch(JsonFields& r, const Json& v, const std::string& path, std::vector<int>& out) {
  if (v.is_array()) {
    if (v.empty()) {
      r.Fail(path, "expected at least one note in the chord");
      return false;
    }
    for (size_t i = 0; i < v.size(); ++i)
      if (!ReadPitch(r, v[i], JsonFields::Index(path, i), out)) return false;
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
void ReadNotes(JsonFields& r, const Json& v, const std::string& path, std::vector<MusicNote>& out) {
  std::vector<int> pitches;
  float start = 0, length = 1, velocity = 1;
  if (v.is_array()) {
    // An array here is always the short form, never a bare chord: ["A3", "C4", "E4"] fails because
    // "C4" stands where the start beat belongs. A chord goes inside, as in [["A3", "C4", "E4"], 0,
    // 2].
    if (v.size() < 3 || v.size() > 4) {
      r.Fail(path, "expected [note, start, length] or [note, start, length, velocity]");
      return;
    }
    if (!ReadPitch(r, v[0], JsonFields::Index(path, 0), pitches)) return;
    start = r.NumberValue(v[1], JsonFields::Index(path, 1), 0, 100000, 0);
    length = r.NumberValue(v[2], JsonFields::Index(path, 2), 0.01f, 10000, 1);
    if (v.size() == 4) velocity = r.NumberValue(v[3], JsonFields::Index(path, 3), 0, 4, 1);
  } else {
    if (!r.ExpectObject(v, path, {"note", "start", "length", "velocity"})) return;
    if (!v.contains("note")) {
      r.Fail(JsonFields::Join(path, "note"), "missing");
      return;
    }
    if (!ReadPitch(r, v["note"], JsonFields::Join(path, "note"), pitches)) return;
    start = r.NumberOr(v, path, "start", 0, 0, 100000);
    length = r.NumberOr(v, path, "length", 1, 0.01f, 10000);
    velocity = r.NumberOr(v, path, "velocity", 1, 0, 4);
  }
  // A chord becomes separate notes with the same start, length and velocity, so the sequencer
  // needs no notion of chords.
  for (int p : pitches) out.push_back({p, start, length, velocity});
}

// An instrument is either {"layers": [...]} or, as a shorthand, a single layer object. The
// "layers" form allows no other field, so layer settings such as "wave" can't be put beside it.
std::vector<SynthLayer> ReadInstrument(JsonFields& r, const Json& v, const std::string& path) {
  std::vector<SynthLayer> layers;
  if (v.is_object() && v.contains("layers")) {
    if (!r.ExpectObject(v, path, {"layers"})) return layers;
    const Json& list = v["layers"];
    if (!list.is_array() || list.empty()) {
      r.Fail(JsonFields::Join(path, "layers"), "expected an array of at least one layer");
      return layers;
    }
    for (size_t i = 0; i < list.size(); ++i)
      layers.push_back(ParseLayer(r, list[i], JsonFields::Index(JsonFields::Join(path, "layers"), i), true));
  } else {
    layers.push_back(ParseLayer(r, v, path, true));
  }
  return layers;
}

}  // namespace

// Reads one layer for an effect or an instrument; fields left out keep the defaults of SynthLayer.
// `isInstrument` only forbids "frequency", since there the pitch comes from the note, scaled by
// ratio and detune. How length fits with start, release and duration is checked by
// ParseEffectJson, for effects only; for instruments the sequencer limits the hold time to zero or
// more.
SynthLayer ParseLayer(JsonFields& r, const Json& obj, const std::string& path, bool isInstrument) {
  SynthLayer l;
  if (!r.ExpectObject(obj, path, {"wave", "frequency", "envelope", "volume", "lowpass", "highpass", "vibrato",
                                  "duty", "start", "length", "ratio", "detune"}))
    return l;
  const std::string wave = r.TextOr(obj, path, "wave", "sine");
  if (!ParseWaveform(wave, l.waveform))
    r.Fail(JsonFields::Join(path, "wave"), "expected sine, square, triangle, saw or noise, not \"" + wave + "\"");
  if (isInstrument && obj.contains("frequency"))
    r.Fail(JsonFields::Join(path, "frequency"), "set by the note in an instrument; use ratio or detune");
  l.frequency = ParseSweep(r, obj, path, "frequency", l.frequency, 1, 20000);
  if (auto it = obj.find("envelope"); it != obj.end()) {
    const std::string p = JsonFields::Join(path, "envelope");
    if (r.ExpectObject(*it, p, {"attack", "decay", "sustain", "release"})) {
      l.envelope.attack = r.NumberOr(*it, p, "attack", l.envelope.attack, 0, 60);
      l.envelope.decay = r.NumberOr(*it, p, "decay", l.envelope.decay, 0, 60);
      l.envelope.sustain = r.NumberOr(*it, p, "sustain", l.envelope.sustain, 0, 1);
      l.envelope.release = r.NumberOr(*it, p, "release", l.envelope.release, 0, 60);
    }
  }
  l.volume = r.NumberOr(obj, path, "volume", l.volume, 0, 4);
  l.lowpass = ParseSweep(r, obj, path, "lowpass", l.lowpass, 10, 24000);
  l.highpass = ParseSweep(r, obj, path, "highpass", l.highpass, 10, 24000);
  if (auto it = obj.find("vibrato"); it != obj.end()) {
    const std::string p = JsonFields::Join(path, "vibrato");
    if (r.ExpectObject(*it, p, {"rate", "depth"})) {
      l.vibrato.rate = r.NumberOr(*it, p, "rate", 0, 0, 50);
      l.vibrato.depth = r.NumberOr(*it, p, "depth", 0, 0, 12);
    }
  }
  l.duty = r.NumberOr(obj, path, "duty", l.duty, 0.05f, 0.95f);
  l.start = r.NumberOr(obj, path, "start", l.start, 0, 600);
  l.length = r.NumberOr(obj, path, "length", l.length, 0.001f, 600);
  // -1 marks a layer without a length of its own: in music it is held as long as its note, in an
  // effect it needs the clip's duration. The range above starts at 0.001, so a file can't give the
  // marker itself.
  if (!obj.contains("length")) l.length = -1;
  l.ratio = r.NumberOr(obj, path, "ratio", l.ratio, 0.01f, 64);
  l.detune = r.NumberOr(obj, path, "detune", l.detune, -2400, 2400);
  return l;
}

EchoDef ParseEcho(JsonFields& r, const Json& obj, const std::string& path) {
  EchoDef e;
  auto it = obj.find("echo");
  // No "echo" field leaves the delay at 0, which is off, but an empty object switches the echo on
  // with the defaults below: 0.25 s delay, feedback 0.3, mix 0.3.
  if (it == obj.end()) return e;
  const std::string p = JsonFields::Join(path, "echo");
  if (!r.ExpectObject(*it, p, {"delay", "feedback", "mix"})) return e;
  e.delay = r.NumberOr(*it, p, "delay", 0.25f, 0.001f, 4);
  e.feedback = r.NumberOr(*it, p, "feedback", 0.3f, 0, 0.95f);
  e.mix = r.NumberOr(*it, p, "mix", 0.3f, 0, 1);
  return e;
}

SynthClipDef ParseEffectJson(JsonFields& r, const Json& root, const std::string& defaultName) {
  SynthClipDef def;
  if (!r.ExpectObject(root, "", {"name", "duration", "volume", "peak", "seed", "echo", "layers"})) return def;
  def.name = r.TextOr(root, "", "name", defaultName);
  // The default -1 lies outside the range a file may give, so `duration > 0` below tells a given
  // duration from an absent one.
  def.duration = r.NumberOr(root, "", "duration", -1, 0.001f, 600);
  def.volume = r.NumberOr(root, "", "volume", 1, 0, 4);
  def.peak = r.NumberOr(root, "", "peak", 0, 0, 1);
  def.seed = ParseSeed(r, root);
  def.echo = ParseEcho(r, root, "");
  auto layers = root.find("layers");
  if (layers == root.end() || !layers->is_array() || layers->empty()) {
    r.Fail("layers", "expected an array of at least one layer");
    return def;
  }
  for (size_t i = 0; i < layers->size(); ++i) {
    const std::string p = JsonFields::Index("layers", i);
    def.layers.push_back(ParseLayer(r, (*layers)[i], p, false));
    const SynthLayer& l = def.layers.back();
    // A layer must have room for its whole release, and for at least kMinEdgeSeconds when the
    // release is shorter. With duration 1, start 0.9 and release 0.2, a layer without a length has
    // 0.1 s left and is refused.
    const float minLength = std::max(l.envelope.release, kMinEdgeSeconds);
    if (l.length >= 0 && l.length < minLength)
      r.Fail(JsonFields::Join(p, "length"), "shorter than the envelope's release");
    // With a duration, layers must fit inside it, and the 1e-4 s of slack keeps float rounding in
    // start + length from refusing a layer that ends exactly with the clip. Without one, the
    // layers decide where the clip ends, so each needs a length.
    if (def.duration > 0) {
      if (l.start >= def.duration) r.Fail(JsonFields::Join(p, "start"), "at or after the clip's duration");
      else if (l.length >= 0 && l.start + l.length > def.duration + 1e-4f)
        r.Fail(JsonFields::Join(p, "length"), "ends after the clip's duration");
      else if (l.length < 0 && def.duration - l.start < minLength)
        r.Fail(JsonFields::Join(p, "start"), "leaves no room for the envelope's release");
    } else if (l.length < 0) {
      r.Fail(JsonFields::Join(p, "length"), "needed when the clip has no duration");
    }
  }
  return def;
}

// A positive peak replaces volume instead of combining with it: a loudest sample of 0.5 and a peak
// of 0.9 scale everything by 1.8. One factor serves all channels, which keeps the stereo balance.
// It has to run after the echo, which would otherwise shift the level again.
void FinishLevel(AudioClip& clip, float volume, float peak) {
  float scale = volume;
  if (peak > 0) {
    float loudest = 0;
    for (float s : clip.samples) loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale to, and the zero here avoids a division by zero.
    scale = loudest > 0 ? peak / loudest : 0;
  }
  for (float& s : clip.samples) s *= scale;
}

MusicDef ParseMusicJson(JsonFields& r, const Json& root, const std::string& defaultName) {
  MusicDef def;
  if (!r.ExpectObject(root, "", {"name", "tempo", "beatsPerBar", "bars", "beats", "loop", "volume", "peak",
                                 "seed", "echo", "instruments", "tracks"}))
    return def;
  def.name = r.TextOr(root, "", "name", defaultName);
  def.tempo = r.NumberOr(root, "", "tempo", def.tempo, 20, 400);
  // A fraction is cut off, so 3.5 counts as 3 beats; the lower limit of 1 keeps the division by
  // beatsPerBar below valid.
  def.beatsPerBar = static_cast<int>(r.NumberOr(root, "", "beatsPerBar", 4, 1, 16));
  if (root.contains("bars")) def.lengthBeats = r.NumberOr(root, "", "bars", 0, 1, 1000) * def.beatsPerBar;
  // Read after "bars" so that it wins when both are given. Four bars of 4 beats give 16, but
  // "beats": 14 beside them makes the track 14 beats long.
  if (root.contains("beats")) def.lengthBeats = r.NumberOr(root, "", "beats", 0, 1, 10000);
  def.isLoop = r.BoolOr(root, "", "loop", true);
  def.volume = r.NumberOr(root, "", "volume", 1, 0, 4);
  def.peak = r.NumberOr(root, "", "peak", 0, 0, 1);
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
    def.instruments[it.key()] = ReadInstrument(r, it.value(), JsonFields::Join("instruments", it.key()));

  static const Json kNone;
  auto found = root.find("tracks");
  const Json& tracks = found != root.end() ? *found : kNone;
  if (!tracks.is_array() || tracks.empty()) {
    r.Fail("tracks", "expected an array of at least one track");
    return def;
  }
  for (size_t t = 0; t < tracks.size(); ++t) {
    const std::string p = JsonFields::Index("tracks", t);
    const Json& tj = tracks[t];
    if (!r.ExpectObject(tj, p, {"instrument", "volume", "pan", "repeat", "every", "notes"})) break;
    MusicTrack track;
    track.instrument = r.TextOr(tj, p, "instrument", "");
    // Reported here because MusicSequencer::Render skips a track whose instrument it can't find,
    // and a misspelt name would just be silent.
    if (!def.instruments.count(track.instrument))
      r.Fail(JsonFields::Join(p, "instrument"), "no instrument named \"" + track.instrument + "\"");
    track.volume = r.NumberOr(tj, p, "volume", 1, 0, 4);
    track.pan = r.NumberOr(tj, p, "pan", 0, -1, 1);
    const int repeat = static_cast<int>(r.NumberOr(tj, p, "repeat", 1, 1, 256));
    const float every = r.NumberOr(tj, p, "every", 0, 0, 10000);
    if (repeat > 1 && every <= 0) r.Fail(JsonFields::Join(p, "every"), "needed with repeat: beats between repeats");
    auto notes = tj.find("notes");
    if (notes == tj.end() || !notes->is_array()) {
      r.Fail(JsonFields::Join(p, "notes"), "expected an array of notes");
      break;
    }
    // The notes are parsed once and then copied per repeat, so an error in them is met only once.
    std::vector<MusicNote> once;
    for (size_t n = 0; n < notes->size(); ++n) ReadNotes(r, (*notes)[n], JsonFields::Index(JsonFields::Join(p, "notes"), n), once);
    for (int k = 0; k < repeat; ++k)
      for (MusicNote note : once) {
        // `note` is a copy, so the shift is counted from the written start each time: a note at
        // beat 1 with repeat 3 and every 8 sounds at 1, 9 and 17.
        note.start += k * static_cast<double>(every);
        track.notes.push_back(note);
      }
    def.tracks.push_back(std::move(track));
  }
  // The length and the check below rely on complete notes, so they are skipped once something has
  // failed.
  if (!r.ok()) return def;

  double lastEnd = 0;
  for (const auto& track : def.tracks)
    for (const auto& n : track.notes) lastEnd = std::max(lastEnd, n.start + n.length);
  // Rounds up to whole bars: in 4/4 a last note ending at beat 13 gives ceil(3.25) * 4 = 16. The
  // 1e-9 stops a sum a hair over 16 from adding an empty bar.
  if (def.lengthBeats <= 0) def.lengthBeats = std::ceil(lastEnd / def.beatsPerBar - 1e-9) * def.beatsPerBar;
  // Only the start has to lie inside the track; a note may ring past the end, where a loop wraps
  // it round. With 4 beats, a note at 3.5 lasting 2 is accepted and one at 4 is refused.
  for (size_t t = 0; t < def.tracks.size(); ++t)
    for (const auto& n : def.tracks[t].notes)
      if (n.start >= def.lengthBeats) {
        r.Fail(JsonFields::Join(JsonFields::Index("tracks", t), "notes"),
               "a note starts at beat " + std::to_string(n.start) + ", after the track's end");
        return def;
      }
  return def;
}

}  // namespace orv::audio_detail
