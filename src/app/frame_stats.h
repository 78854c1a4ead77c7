// What a windowed run prints with --frame-stats: frames per second, p50 and p99 frame times, the
// process's CPU (every thread, the graphics driver's too) and memory, and when the first frame of each
// scene was shown. A frame's time is the interval between two presents; its work is the time from the
// start of its update to its present (or, where the present is held to a deadline, to that wait), and
// its CPU the main thread's processor time in that work: a long work with little CPU was the machine's
// scheduling (the process waiting for a core), not the frame's own doing. The figures cover the run
// after its first second, so start-up and the first load do not count as frames of the scene.
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace orv {

class FrameStats {
 public:
  FrameStats();
  using Clock = std::chrono::steady_clock;
  // Call as a frame's work begins, and once the frame was presented, with the name of the scene it showed.
  void FrameBegins();
  // Call when a frame's drawing is done and its present may wait for its deadline (the work ends
  // there); without it the work runs to the present.
  void FrameWorkDone();
  void FramePresented(const std::string& scene, std::ostream& out);
  void Print(std::ostream& out) const;

 private:
  Clock::time_point started_;
  Clock::time_point last_{};
  bool measuring_ = false;
  Clock::time_point measureFrom_{};
  double cpuFrom_ = 0;
  Clock::time_point began_{};
  double beganCpu_ = 0;
  bool workDone_ = false;
  Clock::time_point workEnded_{};
  double workEndedCpu_ = 0;
  std::vector<double> frameMs_, workMs_, workCpuMs_;
  std::vector<std::string> scenesSeen_;
};

// This process's CPU time so far (user + system, every thread), seconds; the calling thread's alone.
double ProcessCpuSeconds();
double ThreadCpuSeconds();
// Resident memory now and at its peak, MiB.
double ResidentMiB();
double PeakResidentMiB();

}  // namespace orv
