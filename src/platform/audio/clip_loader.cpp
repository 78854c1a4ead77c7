#include "platform/audio/clip_loader.h"

#include "platform/audio/clip_synth.h"
#include "platform/audio/wav_file.h"

#include <filesystem>

namespace orv {

AudioResult<AudioClip> LoadClipFile(const std::string& path) { return LoadClipFile(path, nullptr); }

AudioResult<AudioClip> LoadClipFile(const std::string& path, ClipRenderQueue* background, double backgroundSeconds) {
  const std::string ext = std::filesystem::path(path).extension().string();
  if (ext == ".wav" || ext == ".WAV") return LoadWav(path);
  if (ext != ".json") return AudioResult<AudioClip>::Fail(path + ": not a sound file (expected .json or .wav)");
  auto plan = ClipSynth::PlanFile(path);
  if (!plan.ok()) return AudioResult<AudioClip>::Fail(plan.error());
  if (!background || plan->LengthSeconds() <= backgroundSeconds) return AudioResult<AudioClip>::Ok(plan->Render());
  AudioClip clip;
  clip.name = plan->name;
  clip.channels = plan->channels;
  const int64_t frames = plan->frames;
  const int channels = plan->channels;
  clip.deferred = background->Submit(frames, channels,
                                     [plan = std::move(plan.value())](const std::atomic<bool>& cancel) {
                                       return std::move(plan.Render(&cancel).samples);
                                     });
  return AudioResult<AudioClip>::Ok(std::move(clip));
}

}  // namespace orv
