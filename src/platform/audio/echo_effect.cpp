/*
 * Feeds each channel of a clip through a circular delay line and adds the delayed signal to the
 * dry sound. The input is copied before anything is written back, so on a loop's second pass the
 * line is still fed dry samples, not ones that already carry echoes.
 */
#include "platform/audio/echo_effect.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orv {

double EchoTailSeconds(const EchoDef& echo, double maxSeconds) {
  if (echo.delay <= 0 || echo.mix <= 0) return 0;
  if (echo.feedback <= 0.001f) return std::min<double>(echo.delay, maxSeconds);
  // Feedback 0.5 takes about 9.97 repeats to reach a thousandth, so a 0.25 s delay gives 0.25 *
  // 1.07 * 10.97, about 2.9 s. The cap keeps the divisor away from log(1) = 0.
  const double repeats = std::log(0.001) / std::log(std::min(echo.feedback, 0.95f));
  return std::min(maxSeconds, echo.delay * 1.07 * (repeats + 1));
}

void ApplyEcho(AudioClip& clip, const EchoDef& echo, bool isLoop) {
  const int64_t frames = clip.FrameCount();
  if (echo.delay <= 0 || echo.mix <= 0 || frames == 0) return;
  const float feedback = std::clamp(echo.feedback, 0.0f, 0.95f);
  const std::vector<float> dry = clip.samples;
  for (int c = 0; c < clip.channels; ++c) {
    const double d = echo.delay * (c == 1 ? 1.07 : 1.0);
    const size_t len = static_cast<size_t>(std::max<int64_t>(1, std::llround(d * clip.sampleRate)));
    std::vector<float> line(len, 0.0f);
    size_t at = 0;
    const int passes = isLoop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
      for (int64_t i = 0; i < frames; ++i) {
        const size_t k = static_cast<size_t>(i * clip.channels + c);
        const float delayed = line[at];
        line[at] = dry[k] + delayed * feedback;
        if (++at == len) at = 0;
        // On a loop the first pass only fills the line; the second writes, carrying the tail round.
        if (pass == passes - 1) clip.samples[k] = dry[k] + delayed * echo.mix;
      }
    }
  }
}

}  // namespace orv
