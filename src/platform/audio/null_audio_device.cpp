#include "platform/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>

namespace orv {

namespace {
constexpr int kBlockFrames = 1024;
}

NullAudioDevice::NullAudioDevice(AudioEngine& engine) : engine_(engine), scratch_(kBlockFrames * 2) {
  engine_.SetPlayObserver([this](const PlayRecord& r) { plays_.push_back(r); });
}

NullAudioDevice::~NullAudioDevice() { engine_.SetPlayObserver({}); }

void NullAudioDevice::Advance(double seconds) {
  lastPeak_ = 0;
  if (isPaused_ || !(seconds > 0)) return;
  // Frames due follow the total time, so rounding never drifts however many frames pass.
  secondsAdvanced_ += seconds;
  const int64_t due = static_cast<int64_t>(std::floor(secondsAdvanced_ * kAudioSampleRate + 1e-6));
  int64_t todo = due - framesRendered_;
  while (todo > 0) {
    const int n = static_cast<int>(std::min<int64_t>(todo, kBlockFrames));
    // Waiting makes the mixed samples the same every run; game state never depends on them (a voice
    // keeps time in silence until its clip is ready), so fast runs may choose not to wait.
    if (isWaitingForClips_) engine_.WaitForClips();
    engine_.Mix(scratch_.data(), n);
    if (!engine_.isOutputDiscarded())
      for (int i = 0; i < n * 2; ++i) lastPeak_ = std::max(lastPeak_, std::abs(scratch_[i]));
    todo -= n;
    framesRendered_ += n;
  }
}

const PlayRecord* NullAudioDevice::LastPlay(std::string_view clipName, size_t sinceMark) const {
  const auto since = plays_.Since(sinceMark);
  for (auto it = since.rbegin(); it != since.rend(); ++it)
    if (it->clipName == clipName) return &*it;
  return nullptr;
}

bool NullAudioDevice::WasPlayed(std::string_view clipName, size_t sinceMark) const {
  return LastPlay(clipName, sinceMark) != nullptr;
}

}  // namespace orv
