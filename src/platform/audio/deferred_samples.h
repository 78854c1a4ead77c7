// The samples of a clip rendered after its asset loaded (long music): a worker of the ClipRenderQueue
// writes them once and publishes them; voices and the null device only read. Shared by the clip and
// the queue's job; see docs/audio.md (background rendering).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace orv {

class DeferredSamples {
 public:
  DeferredSamples(int64_t frames, int channels) : frames_(frames), channels_(channels) {}
  DeferredSamples(const DeferredSamples&) = delete;
  DeferredSamples& operator=(const DeferredSamples&) = delete;

  int64_t frames() const { return frames_; }
  int channels() const { return channels_; }
  // True once the samples are there. Safe from any thread (acquire: the samples are visible after it).
  bool IsReady() const { return state_.load(std::memory_order_acquire) == kReady; }
  // True when rendering was given up (shutdown): the clip stays silent for good.
  bool IsAbandoned() const { return state_.load(std::memory_order_acquire) == kAbandoned; }
  // The interleaved samples once ready, else null: a voice then plays silence.
  const float* Data() const { return IsReady() ? samples_.data() : nullptr; }
  // Blocks until the samples are ready or rendering was given up.
  void Wait() const;

  // The renderer's side, called once by the thread that rendered: `samples` is cut or padded to
  // frames x channels so readers can rely on the length announced at load.
  void Publish(std::vector<float> samples);
  void Abandon();

 private:
  enum : int { kPending, kReady, kAbandoned };
  void Finish(int state);

  const int64_t frames_;
  const int channels_;
  std::vector<float> samples_;  // written once before the release store of kReady, never again
  std::atomic<int> state_{kPending};
  mutable std::mutex mutex_;
  mutable std::condition_variable done_;
};

}  // namespace orv
