/*
 * Chooses how a sound file becomes a clip. A .wav goes straight to LoadWav; a .json is planned
 * first, which gives its name, channels and length, and then stays silent, is rendered here or is
 * handed to the queue. The other overloads only fill in options for the last one, and both
 * rendering paths share RenderThroughCache.
 */
#include "platform/audio/clip_loader.h"

#include "platform/audio/clip_synth.h"
#include "platform/audio/wav_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace orv {

namespace {

// The plan's samples: from the cache when it holds them, else rendered (and then kept there).
// Empty when rendering was cancelled.
std::vector<float> RenderThroughCache(const ClipPlan& plan, const std::string& text, const ClipCache* cache,
                                      const std::atomic<bool>* cancel) {
  if (cache) {
    if (auto stored = cache->Load(text, plan.frames, plan.channels)) return std::move(*stored);
  }
  std::vector<float> samples = plan.Render(cancel).samples;
  // A cancelled render may be incomplete, so it is not stored. A null `cancel` means the render
  // could not be cancelled.
  if (cache && !(cancel && cancel->load())) cache->Store(text, plan.channels, samples);  // a failed store only costs time
  return samples;
}

}  // namespace

AudioResult<AudioClip> LoadClipFile(const std::string& path) { return LoadClipFile(path, ClipLoadOptions{}); }

// Leaves the cache null and the clip heard, as ClipLoadOptions has them by default.
AudioResult<AudioClip> LoadClipFile(const std::string& path, ClipRenderQueue* background, double backgroundSeconds) {
  ClipLoadOptions options;
  options.background = background;
  options.backgroundSeconds = backgroundSeconds;
  return LoadClipFile(path, options);
}

AudioResult<AudioClip> LoadClipFile(const std::string& path, const ClipLoadOptions& options) {
  const std::string ext = std::filesystem::path(path).extension().string();
  // The options play no part for .wav files, which are read in full even when nobody listens.
  if (ext == ".wav" || ext == ".WAV") return LoadWav(path);
  if (ext != ".json") return AudioResult<AudioClip>::Fail(path + ": not a sound file (expected .json or .wav)");
  std::ifstream in(path, std::ios::binary);
  if (!in) return AudioResult<AudioClip>::Fail(path + ": cannot open");
  std::ostringstream read;
  read << in.rdbuf();
  // This unchanged text is also the cache key, so even an edit to its white space makes a new
  // entry.
  std::string text = std::move(read).str();
  auto plan = ClipSynth::PlanText(text, path);
  if (!plan.ok()) return AudioResult<AudioClip>::Fail(plan.error());

  AudioClip clip;
  clip.name = plan->name;
  clip.channels = plan->channels;
  // Copied out because the plan is moved into the job below, and the order in which Submit's
  // arguments are evaluated is not fixed.
  const int64_t frames = plan->frames;
  const int channels = plan->channels;
  if (!options.isHeard) {
    // Never rendered: the clip keeps its length, so voices keep time, and stays silent.
    auto silent = std::make_shared<DeferredSamples>(frames, channels);
    // Left pending, the samples would keep a caller of Wait blocked, as no job will publish them.
    silent->Abandon();
    clip.deferred = std::move(silent);
    return AudioResult<AudioClip>::Ok(std::move(clip));
  }
  // With the default limit a clip of exactly 2.0 seconds is rendered here, and one of 2.5 goes to
  // the queue.
  if (!options.background || plan->LengthSeconds() <= options.backgroundSeconds) {
    clip.samples = RenderThroughCache(plan.value(), text, options.cache, nullptr);
    return AudioResult<AudioClip>::Ok(std::move(clip));
  }
  // The job owns its plan and text, since it may run after this function has returned.
  clip.deferred = options.background->Submit(
      frames, channels,
      [plan = std::move(plan.value()), text = std::move(text), cache = options.cache](const std::atomic<bool>& cancel) {
        return RenderThroughCache(plan, text, cache, &cancel);
      });
  return AudioResult<AudioClip>::Ok(std::move(clip));
}

}  // namespace orv
