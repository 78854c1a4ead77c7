// A sound held in memory: interleaved float PCM at the engine's rate (48 kHz), mono or stereo.
// Clips are immutable once made and shared (std::shared_ptr<const AudioClip>) by every voice playing them.
// A long clip loaded as an asset may have its samples rendered later on a worker (`deferred`): its
// length is known at once, and readers use Data(), which is null until the samples are published.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/deferred_samples.h"

namespace orv {

inline constexpr int kAudioSampleRate = 48000;

struct AudioClip {
  std::string name;
  int channels = 1;                 // 1 or 2
  int sampleRate = kAudioSampleRate;
  std::vector<float> samples;       // interleaved, channels * FrameCount() values in -1..1; empty when deferred
  std::shared_ptr<const DeferredSamples> deferred;  // set when the samples come from a worker

  int64_t FrameCount() const {
    if (deferred) return deferred->frames();
    return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
  }
  double LengthSeconds() const { return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0; }
  // False only while a deferred clip's samples are still being rendered.
  bool IsReady() const { return !deferred || deferred->IsReady(); }
  // The interleaved samples, or null while they are not ready (play silence then).
  const float* Data() const { return deferred ? deferred->Data() : samples.data(); }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace orv
