// A sound held in memory: interleaved float PCM at the engine's rate (48 kHz), mono or stereo.
// Clips are immutable once made and shared (std::shared_ptr<const AudioClip>) by every voice playing them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv {

inline constexpr int kAudioSampleRate = 48000;

struct AudioClip {
  std::string name;
  int channels = 1;                 // 1 or 2
  int sampleRate = kAudioSampleRate;
  std::vector<float> samples;       // interleaved, channels * FrameCount() values in -1..1

  int64_t FrameCount() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
  double LengthSeconds() const { return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0; }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace orv
