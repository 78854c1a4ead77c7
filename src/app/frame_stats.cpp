/*
 * Measures frame times, work times, CPU and memory of a windowed run and prints a summary. Each
 * frame calls FrameBegins, then FrameWorkDone if the end of its work is to be told apart from the
 * present, then FramePresented, which stores the samples. Print comes last and reads what was
 * gathered.
 */
#include "app/frame_stats.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace orv {

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Counts only the calling thread and stands still while it sleeps or waits, so the calls at a
// frame's start and end must come from the same thread.
double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0;
  // The second number of statm is the resident size in pages: with 4096-byte pages, 256 of them
  // make 1 MiB. An unreadable file gives 0.
  if (!(statm >> size >> resident)) return 0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakResidentMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

FrameStats::FrameStats() : started_(Clock::now()) {}

void FrameStats::FrameBegins() {
  began_ = Clock::now();
  beganCpu_ = ThreadCpuSeconds();
  workDone_ = false;
}

void FrameStats::FrameWorkDone() {
  workDone_ = true;
  workEnded_ = Clock::now();
  workEndedCpu_ = ThreadCpuSeconds();
}

void FrameStats::FramePresented(const std::string& scene, std::ostream& out) {
  const auto now = Clock::now();
  if (std::find(scenesSeen_.begin(), scenesSeen_.end(), scene) == scenesSeen_.end()) {
    scenesSeen_.push_back(scene);
    // Wall-clock time, so a script that noted when it started the process can subtract.
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    char line[160];
    // Nanoseconds become microseconds, padded to six digits: 5000000 ns prints as .005000.
    std::snprintf(line, sizeof line, "frame-stats: first frame of %s at %lld.%06ld\n", scene.c_str(),
                  static_cast<long long>(ts.tv_sec), ts.tv_nsec / 1000);
    out << line << std::flush;
  }
  // The first second is left out of the figures. The frame that crosses it only sets the starting
  // point and stores no sample, so the stored frame times add up to exactly the span from
  // measureFrom_ to last_.
  if (!measuring_ && now - started_ >= std::chrono::seconds(1)) {
    measuring_ = true;
    measureFrom_ = now;
    cpuFrom_ = ProcessCpuSeconds();
  } else if (measuring_) {
    frameMs_.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
    // Without FrameWorkDone in this frame, the work is taken to last until the present.
    const Clock::time_point ended = workDone_ ? workEnded_ : now;
    workMs_.push_back(std::chrono::duration<double, std::milli>(ended - began_).count());
    workCpuMs_.push_back(((workDone_ ? workEndedCpu_ : ThreadCpuSeconds()) - beganCpu_) * 1000.0);
  }
  last_ = now;
}

void FrameStats::Print(std::ostream& out) const {
  char line[384];
  // Also guards the code below, which takes the last element of each list and divides by the
  // measured time.
  if (frameMs_.empty()) {
    out << "frame-stats: no frames measured (the run was shorter than a second)\n";
    return;
  }
  // Copies, because Print is const and the samples stay in frame order.
  std::vector<double> sorted = frameMs_, work = workMs_, workCpu = workCpuMs_;
  std::sort(sorted.begin(), sorted.end());
  std::sort(work.begin(), work.end());
  std::sort(workCpu.begin(), workCpu.end());
  // The value at index q times the count, rounded down: for five samples the median is index 2.
  // The min keeps q = 1 inside the list.
  const auto in = [](const std::vector<double>& v, double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))]; };
  const auto at = [&](double q) { return in(sorted, q); };
  const double seconds = std::chrono::duration<double>(last_ - measureFrom_).count();
  // Covers all threads of the process, so the printed share of a core can exceed 100%.
  const double cpu = ProcessCpuSeconds() - cpuFrom_;
  std::snprintf(line, sizeof line,
                "frame-stats: %zu frames in %.2f s: %.1f fps, p50 %.1f ms, p99 %.1f ms, max %.1f ms; cpu %.0f%% of a "
                "core; rss %.1f MiB, peak %.1f MiB; work p50 %.1f ms, p99 %.1f ms, max %.1f ms; its cpu p50 %.1f ms, "
                "p99 %.1f ms, max %.1f ms\n",
                frameMs_.size(), seconds, static_cast<double>(frameMs_.size()) / seconds, at(0.5), at(0.99),
                sorted.back(), 100.0 * cpu / seconds, ResidentMiB(), PeakResidentMiB(), in(work, 0.5), in(work, 0.99),
                work.back(), in(workCpu, 0.5), in(workCpu, 0.99), workCpu.back());
  out << line;
}

}  // namespace orv
