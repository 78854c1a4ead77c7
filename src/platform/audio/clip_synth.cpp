#include "platform/audio/clip_synth.h"

#include "platform/audio/synth_json.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace orv {

using audio_detail::FieldReader;

namespace {

std::string Stem(const std::string& source) { return std::filesystem::path(source).stem().string(); }

double LayerEnd(const SynthLayer& l, double duration) { return l.length >= 0 ? l.start + l.length : duration; }

float LayerHz(const SynthLayer& l, float hz) { return hz * l.ratio * std::pow(2.0f, l.detune / 1200.0f); }

}  // namespace

AudioResult<AudioClip> ClipSynth::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return AudioResult<AudioClip>::Fail(path + ": cannot open");
  std::ostringstream text;
  text << in.rdbuf();
  return FromText(text.str(), path);
}

AudioResult<AudioClip> ClipSynth::FromText(const std::string& text, const std::string& source) {
  FieldReader r(source);
  auto root = r.Parse(text);
  if (!root) return AudioResult<AudioClip>::Fail(r.Error());
  if (root->is_object() && root->contains("tracks")) {
    MusicDef music = audio_detail::ParseMusicJson(r, *root, Stem(source));
    if (r.Failed()) return AudioResult<AudioClip>::Fail(r.Error());
    return AudioResult<AudioClip>::Ok(MusicSequencer::Render(music));
  }
  SynthClipDef def = audio_detail::ParseEffectJson(r, *root, Stem(source));
  if (r.Failed()) return AudioResult<AudioClip>::Fail(r.Error());
  return AudioResult<AudioClip>::Ok(Render(def));
}

AudioResult<SynthClipDef> ClipSynth::ParseEffect(const std::string& text, const std::string& source) {
  FieldReader r(source);
  auto root = r.Parse(text);
  if (!root) return AudioResult<SynthClipDef>::Fail(r.Error());
  SynthClipDef def = audio_detail::ParseEffectJson(r, *root, Stem(source));
  if (r.Failed()) return AudioResult<SynthClipDef>::Fail(r.Error());
  return AudioResult<SynthClipDef>::Ok(std::move(def));
}

AudioClip ClipSynth::Render(const SynthClipDef& def) {
  double duration = def.duration;
  if (duration <= 0) {
    duration = 0;
    for (const auto& l : def.layers) duration = std::max(duration, LayerEnd(l, 0));
    duration += EchoTailSeconds(def.echo, 3.0);
  }
  AudioClip clip;
  clip.name = def.name;
  clip.channels = 1;
  clip.samples.assign(static_cast<size_t>(std::llround(duration * kAudioSampleRate)), 0.0f);
  for (size_t i = 0; i < def.layers.size(); ++i) {
    const SynthLayer& l = def.layers[i];
    const double length = LayerEnd(l, duration) - l.start;
    const double hold = length - std::max(l.envelope.release, kMinEdgeSeconds);
    const std::vector<float> tone = RenderTone(l, LayerHz(l, l.frequency.start), LayerHz(l, l.frequency.end), hold,
                                               MixSeed(def.seed, static_cast<uint32_t>(i)));
    const size_t at = static_cast<size_t>(std::llround(l.start * kAudioSampleRate));
    for (size_t k = 0; k < tone.size() && at + k < clip.samples.size(); ++k) clip.samples[at + k] += tone[k];
  }
  ApplyEcho(clip, def.echo, false);
  // Echoes cut by a fixed duration would click; fade the last few milliseconds.
  if (def.echo.delay > 0 && def.echo.mix > 0) {
    const size_t fade = std::min<size_t>(clip.samples.size(), kAudioSampleRate / 100);
    for (size_t k = 0; k < fade; ++k)
      clip.samples[clip.samples.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(fade);
  }
  audio_detail::FinishLevel(clip, def.volume, def.peak);
  return clip;
}

}  // namespace orv
