/*
 * Turns a JSON definition into a ClipPlan, whose name, channels and frame count are known before
 * any sample exists, and renders it on request. A root object with "tracks" becomes stereo music,
 * rendered by MusicSequencer; anything else is parsed as a mono effect, rendered here by summing
 * its layers, adding echo and setting the level. Parse errors collect in the JsonFields reader, so
 * it is checked before a parsed definition is used.
 */
#include "platform/audio/clip_synth.h"

#include "platform/audio/synth_json.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace orv {


namespace {

// "audio/jump.json" gives "jump".
std::string Stem(const std::string& source) { return std::filesystem::path(source).stem().string(); }

double LayerEnd(const SynthLayer& l, double duration) { return l.length >= 0 ? l.start + l.length : duration; }

// Detune counts 1200 to the octave: 440 Hz at ratio 1 and detune 1200 gives 880 Hz.
float LayerHz(const SynthLayer& l, float hz) { return hz * l.ratio * std::pow(2.0f, l.detune / 1200.0f); }

// A positive duration is taken as it is, with no room added for echoes. Otherwise the latest layer
// end counts, plus the echo's tail; layers without a length add nothing, as there is no duration
// yet for them to fill.
double Duration(const SynthClipDef& def) {
  if (def.duration > 0) return def.duration;
  double duration = 0;
  for (const auto& l : def.layers) duration = std::max(duration, LayerEnd(l, 0));
  return duration + EchoTailSeconds(def.echo, 3.0);
}

}  // namespace

AudioResult<ClipPlan> ClipSynth::PlanFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return AudioResult<ClipPlan>::Fail(path + ": cannot open");
  std::ostringstream text;
  text << in.rdbuf();
  return PlanText(text.str(), path);
}

AudioResult<ClipPlan> ClipSynth::PlanText(const std::string& text, const std::string& source) {
  JsonFields r(source);
  JsonFields::Json root;
  // A root that is not an object passes this step and is left to ParseEffectJson to judge.
  if (!r.ParseText(text, root, /*requireObject=*/false)) return AudioResult<ClipPlan>::Fail(r.Error());
  ClipPlan plan;
  if (root.is_object() && root.contains("tracks")) {
    MusicDef music = audio_detail::ParseMusicJson(r, root, Stem(source));
    if (!r.ok()) return AudioResult<ClipPlan>::Fail(r.Error());
    plan.name = music.name;
    plan.channels = 2;
    // Counted before the definition is moved into the plan.
    plan.frames = MusicSequencer::FrameCount(music);
    plan.def = std::move(music);
  } else {
    SynthClipDef def = audio_detail::ParseEffectJson(r, root, Stem(source));
    if (!r.ok()) return AudioResult<ClipPlan>::Fail(r.Error());
    plan.name = def.name;
    plan.channels = 1;
    plan.frames = FrameCount(def);
    plan.def = std::move(def);
  }
  return AudioResult<ClipPlan>::Ok(std::move(plan));
}

// Only music can be cancelled; an effect renders to its end whatever `cancel` says.
AudioClip ClipPlan::Render(const std::atomic<bool>* cancel) const {
  if (const auto* music = std::get_if<MusicDef>(&def)) return MusicSequencer::Render(*music, cancel);
  return ClipSynth::Render(std::get<SynthClipDef>(def));
}

AudioResult<AudioClip> ClipSynth::LoadFile(const std::string& path) {
  auto plan = PlanFile(path);
  if (!plan.ok()) return AudioResult<AudioClip>::Fail(plan.error());
  return AudioResult<AudioClip>::Ok(plan->Render());
}

AudioResult<AudioClip> ClipSynth::FromText(const std::string& text, const std::string& source) {
  auto plan = PlanText(text, source);
  if (!plan.ok()) return AudioResult<AudioClip>::Fail(plan.error());
  return AudioResult<AudioClip>::Ok(plan->Render());
}

// Does not look for "tracks": the text is parsed as an effect in any case.
AudioResult<SynthClipDef> ClipSynth::ParseEffect(const std::string& text, const std::string& source) {
  JsonFields r(source);
  JsonFields::Json root;
  if (!r.ParseText(text, root, /*requireObject=*/false)) return AudioResult<SynthClipDef>::Fail(r.Error());
  SynthClipDef def = audio_detail::ParseEffectJson(r, root, Stem(source));
  if (!r.ok()) return AudioResult<SynthClipDef>::Fail(r.Error());
  return AudioResult<SynthClipDef>::Ok(std::move(def));
}

// Planning and rendering both size the clip with this, so the length promised by a plan matches
// the samples made later.
int64_t ClipSynth::FrameCount(const SynthClipDef& def) { return std::llround(Duration(def) * kAudioSampleRate); }

AudioClip ClipSynth::Render(const SynthClipDef& def) {
  const double duration = Duration(def);
  AudioClip clip;
  clip.name = def.name;
  clip.channels = 1;
  clip.samples.assign(static_cast<size_t>(FrameCount(def)), 0.0f);
  for (size_t i = 0; i < def.layers.size(); ++i) {
    const SynthLayer& l = def.layers[i];
    const double length = LayerEnd(l, duration) - l.start;
    // The release is taken out of the layer's length, not added after it: a length of 0.5 with a
    // release of 0.1 holds for 0.4, provided the release is not below kMinEdgeSeconds.
    const double hold = length - std::max(l.envelope.release, kMinEdgeSeconds);
    const std::vector<float> tone = RenderTone(l, LayerHz(l, l.frequency.start), LayerHz(l, l.frequency.end), hold,
                                               MixSeed(def.seed, static_cast<uint32_t>(i)));
    const size_t at = static_cast<size_t>(std::llround(l.start * kAudioSampleRate));
    // Overlapping layers add up, and a tone running past the clip's end is cut there.
    for (size_t k = 0; k < tone.size() && at + k < clip.samples.size(); ++k) clip.samples[at + k] += tone[k];
  }
  ApplyEcho(clip, def.echo, false);
  // Echoes cut by a fixed duration would click; fade the last few milliseconds.
  if (def.echo.delay > 0 && def.echo.mix > 0) {
    // A hundredth of a second, or the whole clip if that is shorter; an empty clip gives 0 and
    // skips the loop.
    const size_t fade = std::min<size_t>(clip.samples.size(), kAudioSampleRate / 100);
    // Runs backwards from the last sample, which becomes 0; with a fade of 4 the final samples are
    // scaled by 0.75, 0.5, 0.25 and 0.
    for (size_t k = 0; k < fade; ++k)
      clip.samples[clip.samples.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(fade);
  }
  // Comes last so that it works on the full mix, with echoes and fade included.
  audio_detail::FinishLevel(clip, def.volume, def.peak);
  return clip;
}

}  // namespace orv
