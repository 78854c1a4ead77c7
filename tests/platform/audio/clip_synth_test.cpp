/*
 * Checks the synthesiser by measuring the samples it produces: pitch from zero crossings, layer
 * edges against a straight ramp, and loudness from the largest sample. Sound tests pass JSON
 * through a helper that reports a failed definition and hands back an empty clip; the error test
 * calls the synthesiser directly because it needs the message. The clips measured are mono at
 * 48000 frames per second, so a sample's index is also its frame number, and 4800 stands for 0.1
 * s.
 */
#include "platform/audio/clip_synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orv {

namespace {

// The path is only a label here, as the definition comes from the string. It still matters, since
// the clip takes its name "test" from it.
AudioClip Synth(const std::string& json) {
  auto clip = ClipSynth::FromText(json, "assets/audio/test.json");
  EXPECT_TRUE(clip.ok()) << clip.error();
  return clip.ok() ? clip.value() : AudioClip{};
}

// Mean distance in frames between rising zero crossings over [from, to), crossings placed by
// interpolating between samples.
double MeanPeriod(const std::vector<float>& s, size_t from, size_t to, int& crossings) {
  // Negative means no crossing found yet; real positions are never below 0.
  double first = -1, last = -1;
  crossings = 0;
  for (size_t i = from + 1; i < to; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) {
      // Straight-line interpolation: samples of -0.25 and 0.75 give -0.25 / -1 = 0.25, a crossing
      // a quarter of a frame after i - 1. The divisor cannot be 0, because the first sample is
      // below zero and the second is not.
      const double at = static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]);
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
  // A run of n crossings spans n - 1 periods. With fewer than two there is no period to measure,
  // and the 0 returned fails the callers' comparisons.
  return crossings > 1 ? (last - first) / (crossings - 1) : 0;
}

}  // namespace

TEST(ClipSynth, SineHasThePeriodOfItsFrequency) {
  const AudioClip clip = Synth(R"({"duration": 1, "layers": [{"wave": "sine", "frequency": 440,
      "envelope": {"attack": 0.01, "sustain": 1, "release": 0.05}}]})");
  ASSERT_EQ(clip.FrameCount(), kAudioSampleRate);
  EXPECT_EQ(clip.name, "test");
  int crossings = 0;
  // Measures from 0.1 s to 0.9 s, clear of the attack (the first 480 frames) and the release (the
  // last 2400).
  const double period = MeanPeriod(clip.samples, 4800, 43200, crossings);
  // 0.8 s at 440 Hz holds 352 periods; the window may cut one at its ends, hence the allowance of
  // 1. The mean period should be 48000 / 440 = 109.09 frames.
  EXPECT_NEAR(crossings, 0.8 * 440, 1);
  EXPECT_NEAR(period, kAudioSampleRate / 440.0, 0.01);
}

TEST(ClipSynth, SweepEndsAtItsTargetPitch) {
  const AudioClip clip = Synth(R"({"duration": 1, "layers": [{"wave": "triangle",
      "frequency": {"start": 200, "end": 800, "curve": "exp"}, "envelope": {"sustain": 1}}]})");
  // Exponential: the frequency at share t of the sweep is 200 * 4^t.
  auto expectedPeriod = [](size_t from, size_t to) {
    // The clip lasts 1 s, so the middle of the window in seconds is also its share of the sweep.
    // For 43000 to 47000, t = 0.9375, the pitch is about 733.6 Hz and the period about 65.4
    // frames.
    const double t = (from + to) / 2.0 / kAudioSampleRate;
    return kAudioSampleRate / (200.0 * std::pow(4.0, t));
  };
  int n = 0;
  // The pitch moves within the window, so the mean period only approximates the period at its
  // middle. The 2% allowance covers that.
  EXPECT_NEAR(MeanPeriod(clip.samples, 0, 4800, n), expectedPeriod(0, 4800), expectedPeriod(0, 4800) * 0.02);
  EXPECT_NEAR(MeanPeriod(clip.samples, 43000, 47000, n), expectedPeriod(43000, 47000), 1.0);
  // Ties the reference curve to the end pitch: close to t = 1 it must give 48000 / 800 = 60
  // frames.
  EXPECT_NEAR(expectedPeriod(47990, 48000), kAudioSampleRate / 800.0, 0.1);
}

TEST(ClipSynth, EveryLayerStartsAndEndsAtZero) {
  // Square and noise would jump straight to full level without the envelope's edges, even when the
  // data asks for none: the shortest edge is kMinEdgeSeconds (96 frames), inside which the level may
  // only rise from and fall to zero.
  const int edge = static_cast<int>(kMinEdgeSeconds * kAudioSampleRate);
  for (const char* wave : {"square", "noise", "saw", "triangle"}) {
    // The layer runs from 0.1 s to 0.2 s of a 0.3 s clip, filling frames 4800 to 9599 with silence
    // on both sides. Attack and release of 0 ask for the hardest edges possible.
    const AudioClip clip = Synth(std::string(R"({"duration": 0.3, "layers": [{"wave": ")") + wave +
                                 R"(", "frequency": 300, "start": 0.1, "length": 0.1, "volume": 0.9,
        "envelope": {"attack": 0, "sustain": 1, "release": 0}}]})");
    ASSERT_EQ(clip.FrameCount(), 14400);
    const auto& s = clip.samples;
    for (int i = 0; i < 4800; ++i) ASSERT_EQ(s[i], 0.0f) << wave << " before its start, frame " << i;
    for (int i = 9600; i < 14400; ++i) ASSERT_EQ(s[i], 0.0f) << wave << " after its end, frame " << i;
    EXPECT_EQ(s[4800], 0.0f) << wave;
    EXPECT_EQ(s[9599], 0.0f) << wave;
    float loudest = 0;
    // Walks inward from both ends of the layer at once. The bound is a straight ramp with 5% to
    // spare: at k = 0 it is 0, so the outermost frames must be silent, and at k = 48 of 96 it is
    // 0.525.
    for (int k = 0; k < edge; ++k) {
      ASSERT_LE(std::abs(s[4800 + k]), 1.05f * k / edge) << wave << ": attack frame " << k;
      ASSERT_LE(std::abs(s[9599 - k]), 1.05f * k / edge) << wave << ": release frame " << k;
    }
    for (int i = 4800; i < 9600; ++i) loudest = std::max(loudest, std::abs(s[i]));
    // The checks above set only upper limits, which a silent layer would also meet.
    EXPECT_GT(loudest, 0.5f) << wave << " barely sounds";
  }
}

TEST(ClipSynth, SameJsonGivesTheSameSamplesAndTheSeedChangesNoise) {
  // Joins seeded noise, a moving filter, vibrato and echo, so that state left over from one render
  // would show up in the next.
  const std::string json = R"({"seed": 7, "duration": 0.2, "echo": {"delay": 0.05, "feedback": 0.4, "mix": 0.3},
      "layers": [{"wave": "noise", "lowpass": {"start": 4000, "end": 500}},
                 {"wave": "saw", "frequency": 220, "vibrato": {"rate": 5, "depth": 0.3}}]})";
  const AudioClip a = Synth(json), b = Synth(json);
  // Two failed renders would both be empty and compare equal.
  ASSERT_FALSE(a.samples.empty());
  EXPECT_EQ(a.samples, b.samples);
  std::string other = json;
  // Matches the whole nine-character field, so no other digit in the definition can be replaced by
  // mistake.
  other.replace(other.find("\"seed\": 7"), 9, "\"seed\": 8");
  EXPECT_NE(Synth(other).samples, a.samples);
}

TEST(ClipSynth, LevelsFollowVolumeOrPeak) {
  const std::string layer = R"("layers": [{"wave": "sine", "frequency": 300, "envelope": {"sustain": 1}}])";
  // Peak fixes the loudest sample of the finished clip, so the tolerance can be tiny.
  const AudioClip peaked = Synth(R"({"duration": 0.2, "peak": 0.5, )" + layer + "}");
  float loudest = 0;
  for (float s : peaked.samples) loudest = std::max(loudest, std::abs(s));
  EXPECT_NEAR(loudest, 0.5f, 1e-6f);
  const AudioClip quiet = Synth(R"({"duration": 0.2, "volume": 0.25, )" + layer + "}");
  loudest = 0;
  for (float s : quiet.samples) loudest = std::max(loudest, std::abs(s));
  // Volume only scales the wave, and samples may fall beside its crest. At 300 Hz a period has 160
  // frames, so the nearest sample reaches at least cos(1.125°) = 0.9998 of the crest, well within
  // 1e-3.
  EXPECT_NEAR(loudest, 0.25f, 1e-3f);
}

TEST(ClipSynth, BadDefinitionsNameTheFileAndField) {
  struct Row { const char* json; const char* error; };
  // Some rows depend on sums: a start of 0.5 plus a length of 0.8 ends at 1.3 s in a 1 s clip. An
  // empty layer is valid, which is why the bad envelope after one is reported at layers[1].
  const Row rows[] = {
      {R"({"layers": [)", "fx.json: malformed JSON (parse error at line 1, column 13"},
      {R"({"duration": 1})", "fx.json: layers: expected an array of at least one layer"},
      {R"({"duration": 1, "layers": []})", "fx.json: layers: expected an array"},
      {R"({"duration": 1, "layers": [{"wave": "pulse"}]})",
       "fx.json: layers[0].wave: expected sine, square, triangle, saw or noise, not \"pulse\""},
      {R"({"duration": 1, "layers": [{"frequency": "high"}]})", "fx.json: layers[0].frequency: expected a number or {\"start\", \"end\", \"curve\"}"},
      {R"({"duration": 1, "layers": [{"frequency": {"end": 300}}]})", "fx.json: layers[0].frequency.start: missing"},
      {R"({"duration": 1, "layers": [{"frequency": {"start": 300, "curve": "log"}}]})",
       "fx.json: layers[0].frequency.curve: expected \"exp\" or \"linear\""},
      {R"({"duration": 1, "layers": [{}, {"envelope": {"attack": -1}}]})",
       "fx.json: layers[1].envelope.attack: expected a number from 0 to 60"},
      {R"({"duration": 1, "layers": [{"envelope": {"sustain": 2}}]})", "fx.json: layers[0].envelope.sustain"},
      {R"({"duration": 1, "layers": [{"envelope": {"atack": 0.1}}]})", "fx.json: layers[0].envelope.atack: unknown field"},
      {R"({"duration": 1, "layers": [{"duty": 1.5, "wave": "square"}]})", "fx.json: layers[0].duty"},
      {R"({"duration": 1, "layers": [{"start": 0.5, "length": 0.8}]})", "fx.json: layers[0].length: ends after the clip's duration"},
      {R"({"duration": 1, "layers": [{"start": 1}]})", "fx.json: layers[0].start: at or after the clip's duration"},
      {R"({"layers": [{"frequency": 300}]})", "fx.json: layers[0].length: needed when the clip has no duration"},
      {R"({"duration": 1, "layers": [{"length": 0.01, "envelope": {"release": 0.1}}]})",
       "fx.json: layers[0].length: shorter than the envelope's release"},
      {R"({"duration": 1, "seed": -3, "layers": [{}]})", "fx.json: seed: expected a whole number"},
      {R"({"duration": 1, "echo": {"feedback": 1.2}, "layers": [{}]})", "fx.json: echo.feedback"},
      {R"({"duration": 1, "layers": [{"vibrato": {"rate": 5, "depth": "wide"}}]})", "fx.json: layers[0].vibrato.depth"},
      {R"({"duration": 1, "layers": [{"lowpass": {"start": 2, "end": 800}}]})", "fx.json: layers[0].lowpass.start"},
      {R"({"duration": 1, "loud": true, "layers": [{}]})", "fx.json: loud: unknown field"},
  };
  for (const auto& r : rows) {
    auto clip = ClipSynth::FromText(r.json, "fx.json");
    ASSERT_FALSE(clip.ok()) << r.json;
    // Several rows give only the start of the message, so the file and field are fixed while the
    // rest of the wording may vary.
    EXPECT_NE(clip.error().find(r.error), std::string::npos) << r.json << "\n  gave: " << clip.error();
  }
  auto missing = ClipSynth::LoadFile("/nonexistent/jump.json");
  // The whole message is compared here, so nothing may be added around the path and the reason.
  EXPECT_EQ(missing.error(), "/nonexistent/jump.json: cannot open");
}

}  // namespace orv
