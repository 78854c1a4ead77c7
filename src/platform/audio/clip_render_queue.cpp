#include "platform/audio/clip_render_queue.h"


namespace orv {

void DeferredSamples::Wait() const {
  if (state_.load(std::memory_order_acquire) != kPending) return;
  // With no worker, nothing else could publish meanwhile: the clip stays silent until its frame comes.
  if (!ClipRenderQueue::kHasWorker) return;
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return state_.load(std::memory_order_acquire) != kPending; });
}

void DeferredSamples::Finish(int state) {
  {
    // The store happens under the lock so a waiter cannot miss the notification between its check and its wait.
    std::lock_guard lock(mutex_);
    state_.store(state, std::memory_order_release);
  }
  done_.notify_all();
}

void DeferredSamples::Publish(std::vector<float> samples) {
  if (state_.load(std::memory_order_relaxed) != kPending) return;  // published once only
  samples.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), 0.0f);
  samples_ = std::move(samples);
  Finish(kReady);
}

void DeferredSamples::Abandon() {
  if (state_.load(std::memory_order_relaxed) == kPending) Finish(kAbandoned);
}

ClipRenderQueue::~ClipRenderQueue() {
  std::deque<Task> dropped;
  {
    std::lock_guard lock(mutex_);
    isStopping_ = true;
    dropped.swap(tasks_);
  }
  cancel_.store(true, std::memory_order_relaxed);
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  for (Task& t : dropped) t.samples->Abandon();
}

std::shared_ptr<const DeferredSamples> ClipRenderQueue::Submit(int64_t frames, int channels, Job job) {
  auto samples = std::make_shared<DeferredSamples>(frames, channels);
  {
    std::lock_guard lock(mutex_);
    if (isStopping_) {
      samples->Abandon();
      return samples;
    }
    tasks_.push_back({samples, std::move(job)});
    if (kHasWorker && !worker_.joinable()) worker_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
  return samples;
}

void ClipRenderQueue::WaitIdle() {
  if (!kHasWorker) {
    while (PendingCount() > 0) RunOneHere();
    return;
  }
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return tasks_.empty() && !isRunningTask_; });
}

size_t ClipRenderQueue::PendingCount() const {
  std::lock_guard lock(mutex_);
  return tasks_.size() + (isRunningTask_ ? 1 : 0);
}

bool ClipRenderQueue::TakeNext(Task& task) {
  if (isStopping_ || tasks_.empty()) return false;
  task = std::move(tasks_.front());
  tasks_.pop_front();
  isRunningTask_ = true;
  return true;
}

void ClipRenderQueue::Execute(Task& task) {
  // Nothing thrown here may end the program from a worker: a failed render leaves the clip silent.
  try {
    std::vector<float> out = task.job(cancel_);
    if (cancel_.load(std::memory_order_relaxed)) task.samples->Abandon();
    else task.samples->Publish(std::move(out));
  } catch (...) {
    task.samples->Abandon();
  }
  task.samples->Abandon();  // no-op once published
  task = Task{};            // the job's captures go on this thread, before anyone is told we are idle
  {
    std::lock_guard lock(mutex_);
    isRunningTask_ = false;
  }
  idle_.notify_all();
}

void ClipRenderQueue::RunOneHere() {
  if (kHasWorker) return;
  Task task;
  {
    std::lock_guard lock(mutex_);
    if (!TakeNext(task)) return;
  }
  Execute(task);
}

void ClipRenderQueue::Run() {
  for (;;) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return isStopping_ || !tasks_.empty(); });
      if (!TakeNext(task)) return;  // stopping
    }
    Execute(task);
  }
}

}  // namespace orv
