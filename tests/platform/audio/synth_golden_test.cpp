// Fixed sample values of short definitions that use every oscillator, sweep, filter, vibrato and the
// echo, so a change meant to make the synthesiser faster cannot change what it sounds like. The
// values were taken from the straightforward per-sample renderer; tolerances allow float rounding.
#include "platform/audio/clip_synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orv {

namespace {

struct Golden {
  const char* what;
  const char* json;
  size_t samples;        // interleaved values
  double sumAbs;         // sum of |x| over the clip
  double sumSquares;
  float at[4];           // values at the indices below (scaled to the clip's length)
};

size_t Probe(size_t n, int k) { return n * (2 * k + 1) / 8; }

const Golden kGolden[] = {
    {"every wave with sweeps, filters, vibrato and echo",
     R"({"seed": 7, "peak": 0.8, "echo": {"delay": 0.05, "feedback": 0.4, "mix": 0.3}, "layers": [
        {"wave": "sine", "frequency": {"start": 300, "end": 900, "curve": "exp"}, "length": 0.3,
         "vibrato": {"rate": 6, "depth": 0.3}},
        {"wave": "square", "frequency": {"start": 200, "end": 120, "curve": "linear"}, "duty": 0.3,
         "lowpass": {"start": 4000, "end": 600}, "volume": 0.5, "start": 0.05, "length": 0.25},
        {"wave": "saw", "frequency": 220, "detune": 12, "ratio": 1.5, "highpass": 300, "volume": 0.4, "length": 0.3},
        {"wave": "triangle", "frequency": 440, "lowpass": 2000, "highpass": {"start": 100, "end": 800},
         "envelope": {"attack": 0.02, "decay": 0.1, "sustain": 0.5, "release": 0.08}, "length": 0.2, "start": 0.1},
        {"wave": "noise", "lowpass": 3000, "highpass": 500, "volume": 0.3, "length": 0.15}]})",
     36328, 3020.88639, 900.333988, {0.0820948258f, -0.0740126446f, -0.00159354869f, 5.553335e-05f}},
    {"a looping two-track tune with chords, wrap-round tails and a stereo echo",
     R"({"tempo": 240, "beatsPerBar": 4, "bars": 1, "peak": 0.6, "seed": 3,
        "echo": {"delay": 0.1, "feedback": 0.3, "mix": 0.25},
        "instruments": {
          "pad": {"layers": [{"wave": "saw", "detune": -7, "lowpass": 1500, "envelope": {"release": 0.3}},
                             {"wave": "sine", "ratio": 0.5, "vibrato": {"rate": 5, "depth": 0.1}}]},
          "hiss": {"wave": "noise", "lowpass": {"start": 600, "end": 1200}, "highpass": 200}},
        "tracks": [
          {"instrument": "pad", "volume": 0.4, "pan": -0.3, "notes": [[["A3", "C4"], 0, 2], ["F3", 2, 2]]},
          {"instrument": "hiss", "volume": 0.2, "pan": 0.5, "notes": [[45, 1, 3, 0.7]]}]})",
     96000, 10432.6826, 1916.76769, {-0.08049196f, 0.154146537f, 0.0627366304f, -0.176496789f}},
};

}  // namespace

TEST(SynthGolden, RenderedSamplesMatchTheReferenceWithinFloatRounding) {
  for (const Golden& g : kGolden) {
    SCOPED_TRACE(g.what);
    auto clip = ClipSynth::FromText(g.json, "golden.json");
    ASSERT_TRUE(clip.ok()) << clip.error();
    const std::vector<float>& s = clip->samples;
    double sumAbs = 0, sumSquares = 0;
    for (float x : s) {
      sumAbs += std::abs(x);
      sumSquares += static_cast<double>(x) * x;
    }
    ASSERT_EQ(s.size(), g.samples);
    EXPECT_NEAR(sumAbs, g.sumAbs, 1e-5 * g.sumAbs);
    EXPECT_NEAR(sumSquares, g.sumSquares, 1e-5 * g.sumSquares);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(s[Probe(s.size(), k)], g.at[k], 2e-6f) << "probe " << k;
  }
}

}  // namespace orv
