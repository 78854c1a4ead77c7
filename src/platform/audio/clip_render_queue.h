// Renders long clips off the load path: one worker thread takes jobs in the order they were given
// and publishes each result into its DeferredSamples. Owned by the AudioSystem; its destructor gives
// up jobs not yet started, asks the running one to stop, and joins the worker. The web build has no
// threads: there the jobs run on the game's thread, one at the end of each frame (`RunOneHere`), so
// the loading screen and the menu keep drawing while the music is made.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/deferred_samples.h"

namespace orv {

class ClipRenderQueue {
 public:
  // Renders the samples; may return early (its result is then dropped) once `cancel` reads true.
  using Job = std::function<std::vector<float>(const std::atomic<bool>& cancel)>;

  ClipRenderQueue() = default;
  ~ClipRenderQueue();
  ClipRenderQueue(const ClipRenderQueue&) = delete;
  ClipRenderQueue& operator=(const ClipRenderQueue&) = delete;

  // Queues a job whose result has `frames` frames of `channels` channels; answers the samples to be.
  // The worker starts with the first job.
  std::shared_ptr<const DeferredSamples> Submit(int64_t frames, int channels, Job job);
  // Blocks until every job given so far is done (tools, benchmarks, tests).
  void WaitIdle();
  // Jobs queued or running.
  size_t PendingCount() const;
  // Without a worker thread, runs the oldest queued job on the calling thread; with one, nothing.
  void RunOneHere();
  static constexpr bool kHasWorker =
#ifdef __EMSCRIPTEN__
      false;
#else
      true;
#endif

 private:
  struct Task {
    std::shared_ptr<DeferredSamples> samples;
    Job job;
  };
  void Run();
  void Execute(Task& task);
  bool TakeNext(Task& task);  // under the lock

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Task> tasks_;
  bool isRunningTask_ = false;
  bool isStopping_ = false;
  std::atomic<bool> cancel_{false};
  std::thread worker_;
};

}  // namespace orv
