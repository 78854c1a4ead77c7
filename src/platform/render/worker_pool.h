// Private to platform_render: a few threads kept for the renderer's work that splits into independent
// pieces (bands of the meshes a scene shows first, rasterised together). The calling thread takes
// pieces too, so helpers that wait for a core only slow the work to one thread's pace. Without threads
// (the web build) everything runs on the caller.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace orv {

class WorkerPool {
 public:
  // The pool shared by every renderer: up to kMaxHelpers threads besides the caller.
  static constexpr int kMaxHelpers = 7;
  static WorkerPool& Shared();

  explicit WorkerPool(int helpers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Runs work(0) .. work(count - 1), each once, on the caller and up to `helpers` of the pool's
  // threads, and returns when all have run. Calls from several threads at once take turns.
  void Run(int count, int helpers, const std::function<void(int)>& work);
  int helpers() const { return static_cast<int>(threads_.size()); }

 private:
  void Loop();
  void Take();

  std::mutex runMutex_;  // one Run at a time
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  const std::function<void(int)>* work_ = nullptr;
  int count_ = 0, wanted_ = 0, busy_ = 0;
  long long generation_ = 0;
  bool stop_ = false;
  std::atomic<int> next_{0};
};

}  // namespace orv
