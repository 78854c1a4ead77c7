// Renders a synthesised clip to a WAV file so it can be listened to, then measures the mixer:
//   audio_render in.json out.wav     render, then measure
//   audio_render                     measure only
// The measure: seconds of output the mixer renders per second of CPU with 32 voices playing.
#include "platform/audio/audio_engine.h"
#include "platform/audio/clip_synth.h"
#include "platform/audio/wav_file.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

int Render(const char* in, const char* out) {
  auto clip = orv::ClipSynth::LoadFile(in);
  if (!clip.ok()) {
    std::fprintf(stderr, "%s\n", clip.error().c_str());
    return 1;
  }
  float peak = 0;
  double sum = 0;
  for (float s : clip->samples) {
    peak = std::max(peak, std::abs(s));
    sum += static_cast<double>(s) * s;
  }
  std::string error;
  if (!orv::SaveWav(clip.value(), out, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const double rms = clip->samples.empty() ? 0 : std::sqrt(sum / clip->samples.size());
  std::printf("%s: \"%s\", %.3f s, %d channel(s), peak %.3f, rms %.3f -> %s\n", in, clip->name.c_str(),
              clip->LengthSeconds(), clip->channels, peak, rms, out);
  return 0;
}

void MeasureMixer() {
  auto clip = std::make_shared<orv::AudioClip>();
  clip->name = "bench";
  clip->channels = 2;
  for (int i = 0; i < orv::kAudioSampleRate * 2; ++i) {
    const float s = 0.05f * std::sin(0.01f * i);
    clip->samples.push_back(s);
    clip->samples.push_back(-s);
  }
  auto mixer = orv::AudioMixer::FromText(R"({"groups": [{"name": "Master"}, {"name": "Sound", "parent": "Master"}]})",
                                         "bench");
  orv::AudioEngine engine;
  for (int v = 0; v < 32; ++v)
    engine.Play(clip, 0.5f, 0.5f + v * 0.05f, true, mixer.value()->FindGroup("Sound"));  // all pitches resample
  constexpr int kBlock = 1024;
  std::vector<float> out(kBlock * 2);
  const int blocks = 60 * orv::kAudioSampleRate / kBlock;  // a minute of audio
  const std::clock_t start = std::clock();
  for (int b = 0; b < blocks; ++b) engine.Mix(out.data(), kBlock);
  const double cpu = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  const double audio = static_cast<double>(blocks) * kBlock / orv::kAudioSampleRate;
  std::printf("mixer, 32 voices, %d-frame blocks: %.1f s of audio in %.3f s of CPU = %.0f x real time\n", kBlock,
              audio, cpu, cpu > 0 ? audio / cpu : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 1 && argc != 3) {
    std::fprintf(stderr, "usage: audio_render [in.json out.wav]\n");
    return 2;
  }
  if (argc == 3 && Render(argv[1], argv[2]) != 0) return 1;
  MeasureMixer();
  return 0;
}
