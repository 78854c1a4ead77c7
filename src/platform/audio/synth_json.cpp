#include "platform/audio/synth_json.h"

#include <algorithm>
#include <cmath>

namespace orv::audio_detail {

namespace {

Sweep ParseSweep(FieldReader& r, const Json& obj, const std::string& path, const char* key, Sweep fallback,
                 float min, float max) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  const std::string p = FieldReader::Join(path, key);
  if (it->is_number()) {
    const float v = r.NumberValue(*it, p, min, max, fallback.start);
    return {v, v, fallback.curve};
  }
  if (!it->is_object()) {
    r.Fail(p, "expected a number or {\"start\", \"end\", \"curve\"}");
    return fallback;
  }
  if (!r.ExpectObject(*it, p, {"start", "end", "curve"})) return fallback;
  if (!it->contains("start")) {
    r.Fail(FieldReader::Join(p, "start"), "missing");
    return fallback;
  }
  Sweep s;
  s.start = r.Number(*it, p, "start", 0, min, max);
  s.end = r.Number(*it, p, "end", s.start, min, max);
  const std::string curve = r.Text(*it, p, "curve", "exp");
  if (curve == "exp") s.curve = SweepCurve::Exponential;
  else if (curve == "linear") s.curve = SweepCurve::Linear;
  else r.Fail(FieldReader::Join(p, "curve"), "expected \"exp\" or \"linear\"");
  return s;
}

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

uint32_t ParseSeed(FieldReader& r, const Json& root) {
  auto it = root.find("seed");
  if (it == root.end()) return 1;
  if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 0xFFFFFFFFll) {
    r.Fail("seed", "expected a whole number from 0 to 4294967295");
    return 1;
  }
  return static_cast<uint32_t>(it->get<int64_t>());
}

}  // namespace

SynthLayer ParseLayer(FieldReader& r, const Json& obj, const std::string& path, bool isInstrument) {
  SynthLayer l;
  if (!r.ExpectObject(obj, path, {"wave", "frequency", "envelope", "volume", "lowpass", "highpass", "vibrato",
                                  "duty", "start", "length", "ratio", "detune"}))
    return l;
  const std::string wave = r.Text(obj, path, "wave", "sine");
  if (!ParseWaveform(wave, l.waveform))
    r.Fail(FieldReader::Join(path, "wave"), "expected sine, square, triangle, saw or noise, not \"" + wave + "\"");
  if (isInstrument && obj.contains("frequency"))
    r.Fail(FieldReader::Join(path, "frequency"), "set by the note in an instrument; use ratio or detune");
  l.frequency = ParseSweep(r, obj, path, "frequency", l.frequency, 1, 20000);
  if (auto it = obj.find("envelope"); it != obj.end()) {
    const std::string p = FieldReader::Join(path, "envelope");
    if (r.ExpectObject(*it, p, {"attack", "decay", "sustain", "release"})) {
      l.envelope.attack = r.Number(*it, p, "attack", l.envelope.attack, 0, 60);
      l.envelope.decay = r.Number(*it, p, "decay", l.envelope.decay, 0, 60);
      l.envelope.sustain = r.Number(*it, p, "sustain", l.envelope.sustain, 0, 1);
      l.envelope.release = r.Number(*it, p, "release", l.envelope.release, 0, 60);
    }
  }
  l.volume = r.Number(obj, path, "volume", l.volume, 0, 4);
  l.lowpass = ParseSweep(r, obj, path, "lowpass", l.lowpass, 10, 24000);
  l.highpass = ParseSweep(r, obj, path, "highpass", l.highpass, 10, 24000);
  if (auto it = obj.find("vibrato"); it != obj.end()) {
    const std::string p = FieldReader::Join(path, "vibrato");
    if (r.ExpectObject(*it, p, {"rate", "depth"})) {
      l.vibrato.rate = r.Number(*it, p, "rate", 0, 0, 50);
      l.vibrato.depth = r.Number(*it, p, "depth", 0, 0, 12);
    }
  }
  l.duty = r.Number(obj, path, "duty", l.duty, 0.05f, 0.95f);
  l.start = r.Number(obj, path, "start", l.start, 0, 600);
  l.length = r.Number(obj, path, "length", l.length, 0.001f, 600);
  if (!obj.contains("length")) l.length = -1;
  l.ratio = r.Number(obj, path, "ratio", l.ratio, 0.01f, 64);
  l.detune = r.Number(obj, path, "detune", l.detune, -2400, 2400);
  return l;
}

EchoDef ParseEcho(FieldReader& r, const Json& obj, const std::string& path) {
  EchoDef e;
  auto it = obj.find("echo");
  if (it == obj.end()) return e;
  const std::string p = FieldReader::Join(path, "echo");
  if (!r.ExpectObject(*it, p, {"delay", "feedback", "mix"})) return e;
  e.delay = r.Number(*it, p, "delay", 0.25f, 0.001f, 4);
  e.feedback = r.Number(*it, p, "feedback", 0.3f, 0, 0.95f);
  e.mix = r.Number(*it, p, "mix", 0.3f, 0, 1);
  return e;
}

SynthClipDef ParseEffectJson(FieldReader& r, const Json& root, const std::string& defaultName) {
  SynthClipDef def;
  if (!r.ExpectObject(root, "", {"name", "duration", "volume", "peak", "seed", "echo", "layers"})) return def;
  def.name = r.Text(root, "", "name", defaultName);
  def.duration = r.Number(root, "", "duration", -1, 0.001f, 600);
  def.volume = r.Number(root, "", "volume", 1, 0, 4);
  def.peak = r.Number(root, "", "peak", 0, 0, 1);
  def.seed = ParseSeed(r, root);
  def.echo = ParseEcho(r, root, "");
  auto layers = root.find("layers");
  if (layers == root.end() || !layers->is_array() || layers->empty()) {
    r.Fail("layers", "expected an array of at least one layer");
    return def;
  }
  for (size_t i = 0; i < layers->size(); ++i) {
    const std::string p = FieldReader::Index("layers", i);
    def.layers.push_back(ParseLayer(r, (*layers)[i], p, false));
    const SynthLayer& l = def.layers.back();
    const float minLength = std::max(l.envelope.release, kMinEdgeSeconds);
    if (l.length >= 0 && l.length < minLength)
      r.Fail(FieldReader::Join(p, "length"), "shorter than the envelope's release");
    if (def.duration > 0) {
      if (l.start >= def.duration) r.Fail(FieldReader::Join(p, "start"), "at or after the clip's duration");
      else if (l.length >= 0 && l.start + l.length > def.duration + 1e-4f)
        r.Fail(FieldReader::Join(p, "length"), "ends after the clip's duration");
      else if (l.length < 0 && def.duration - l.start < minLength)
        r.Fail(FieldReader::Join(p, "start"), "leaves no room for the envelope's release");
    } else if (l.length < 0) {
      r.Fail(FieldReader::Join(p, "length"), "needed when the clip has no duration");
    }
  }
  return def;
}

void FinishLevel(AudioClip& clip, float volume, float peak) {
  float scale = volume;
  if (peak > 0) {
    float loudest = 0;
    for (float s : clip.samples) loudest = std::max(loudest, std::abs(s));
    scale = loudest > 0 ? peak / loudest : 0;
  }
  for (float& s : clip.samples) s *= scale;
}

}  // namespace orv::audio_detail
