#include "platform/render/worker_pool.h"

#include <SDL.h>

#include <algorithm>
#include <system_error>

namespace orv {

WorkerPool& WorkerPool::Shared() {
#ifdef __EMSCRIPTEN__
  static WorkerPool pool(0);
#else
  static WorkerPool pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, kMaxHelpers));
#endif
  return pool;
}

WorkerPool::WorkerPool(int helpers) {
  for (int i = 0; i < helpers; ++i) {
    try {
      threads_.emplace_back([this] { Loop(); });
    } catch (const std::system_error&) {
      break;  // no more threads to be had: fewer helpers
    }
  }
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkerPool::Take() {
  for (int i; (i = next_.fetch_add(1)) < count_;) (*work_)(i);
}

void WorkerPool::Loop() {
  long long seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || (generation_ != seen && wanted_ > 0); });
    if (stop_) {
      // SDL keeps per-thread state (its error text) for any thread that calls it, freed only for
      // threads it started itself: this one frees its own as it ends.
      SDL_TLSCleanup();
      return;
    }
    seen = generation_;
    --wanted_;
    ++busy_;
    lock.unlock();
    Take();
    lock.lock();
    if (--busy_ == 0) done_.notify_all();
  }
}

void WorkerPool::Run(int count, int helpers, const std::function<void(int)>& work) {
  if (count <= 0) return;
  helpers = std::min({helpers, count - 1, static_cast<int>(threads_.size())});
  if (helpers <= 0) {
    for (int i = 0; i < count; ++i) work(i);
    return;
  }
  std::lock_guard<std::mutex> run(runMutex_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    work_ = &work;
    count_ = count;
    next_ = 0;
    wanted_ = helpers;
    ++generation_;
  }
  wake_.notify_all();
  Take();
  std::unique_lock<std::mutex> lock(mutex_);
  // Helpers that had not woken by now find nothing left; none may still hold a piece.
  wanted_ = 0;
  done_.wait(lock, [&] { return busy_ == 0; });
  work_ = nullptr;
}

}  // namespace orv
