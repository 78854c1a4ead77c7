#include "platform/audio/synth_layer.h"

#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace orv {

float Sweep::At(float t01) const {
  if (start == end) return start;
  const float t = std::clamp(t01, 0.0f, 1.0f);
  if (curve == SweepCurve::Exponential && start > 0 && end > 0) return start * std::pow(end / start, t);
  return start + (end - start) * t;
}

float NoiseGenerator::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

uint32_t MixSeed(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x85EBCA6Bu ^ (b + 0x9E3779B9u + (a << 6) + (a >> 2));
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  return h ? h : 1;
}

namespace {

constexpr double kTwoPi = 6.283185307179586;

// sin(2*pi*phase) for any phase, to about 1e-11: far below a float's rounding, and several times
// cheaper than std::sin, which is most of the cost of a sine layer.
inline double Floor(double x) {
  const double r = static_cast<double>(static_cast<int64_t>(x));
  return x < r ? r - 1.0 : r;
}

inline double SinTurns(double phase) {
  double y = phase - Floor(phase);  // 0..1 turns
  if (y > 0.5) y -= 1.0;            // -0.5..0.5
  if (y > 0.25) y = 0.5 - y;        // sin(pi - a) = sin(a)
  else if (y < -0.25) y = -0.5 - y;
  const double z = kTwoPi * y, z2 = z * z;  // -pi/2..pi/2: the Taylor series to z^17 is enough
  double p = -1.0 / 355687428096000.0;
  p = p * z2 + 1.0 / 1307674368000.0;
  p = p * z2 - 1.0 / 6227020800.0;
  p = p * z2 + 1.0 / 39916800.0;
  p = p * z2 - 1.0 / 362880.0;
  p = p * z2 + 1.0 / 5040.0;
  p = p * z2 - 1.0 / 120.0;
  p = p * z2 + 1.0 / 6.0;
  return z - z * z2 * p;
}

// 2^x to about 1e-13 relative, for the vibrato's pitch factor on every sample. A vibrato of a
// semitone or less moves the pitch by less than 2^(1/12), where a short series is as exact.
inline double Exp2(double x, bool isSmall) {
  const double n = isSmall ? 0.0 : Floor(x + 0.5);
  const double y = (x - n) * 0.6931471805599453;  // |y| <= ln2 / 2: e^y by its series to y^11
  double p = 1.0 / 720.0;
  if (!isSmall) {
    p = 1.0 / 39916800.0;
    p = p * y + 1.0 / 3628800.0;
    p = p * y + 1.0 / 362880.0;
    p = p * y + 1.0 / 40320.0;
    p = p * y + 1.0 / 5040.0;
    p = p * y + 1.0 / 720.0;
  }
  p = p * y + 1.0 / 120.0;
  p = p * y + 1.0 / 24.0;
  p = p * y + 1.0 / 6.0;
  p = p * y + 0.5;
  p = p * y + 1.0;
  p = p * y + 1.0;
  return n == 0 ? p : std::ldexp(p, static_cast<int>(n));
}

// Removes the step of a naive saw or square at the wrap of the phase; keeps the harsh aliasing of
// hard edges out of the warm sounds we want.
inline float PolyBlep(double t, double dt) {
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return static_cast<float>(t + t - t * t - 1.0);
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return static_cast<float>(t * t + t + t + 1.0);
  }
  return 0;
}

// Phase stays in 0..1 and steps by at most half a turn, so one subtraction wraps it.
inline double Wrap(double phase) { return phase >= 1.0 ? phase - 1.0 : phase; }

template <Waveform W>
inline float Oscillator(double phase, double dt, float duty, NoiseGenerator& noise) {
  if constexpr (W == Waveform::Sine) return static_cast<float>(SinTurns(phase));
  if constexpr (W == Waveform::Saw) return static_cast<float>(2.0 * phase - 1.0) - PolyBlep(phase, dt);
  if constexpr (W == Waveform::Triangle) {
    const double p = Wrap(phase + 0.25);  // starts at zero, rising, like the sine
    return static_cast<float>(1.0 - 4.0 * std::abs(p - 0.5));
  }
  if constexpr (W == Waveform::Square) {
    float v = phase < duty ? 1.0f : -1.0f;
    v += PolyBlep(phase, dt);
    double down = phase - duty;
    if (down < 0) down += 1.0;
    v -= PolyBlep(down, dt);
    return v;
  }
  if constexpr (W == Waveform::Noise) return noise.Next();
  return 0;
}

float OnePoleCoefficient(float cutoffHz) {
  const float c = std::clamp(cutoffHz, 1.0f, kAudioSampleRate * 0.45f);
  return 1.0f - std::exp(static_cast<float>(-kTwoPi) * c / kAudioSampleRate);
}

struct ToneSetup {
  const SynthLayer& layer;
  Sweep pitch;
  float duty;
  int64_t total;
  uint32_t seed;
};

// The oscillator and filters of one tone, one waveform at a time so the inner loop has no switch.
// Pitch sweeps and vibrato are computed only when the layer has them.
template <Waveform W>
void RenderRaw(const ToneSetup& t, float* out) {
  const SynthLayer& layer = t.layer;
  const double fs = kAudioSampleRate;
  const int64_t total = t.total;
  NoiseGenerator noise(t.seed);
  const bool hasSweep = t.pitch.start != t.pitch.end;
  const bool hasVibrato = layer.vibrato.rate > 0 && layer.vibrato.depth != 0;
  const bool hasLow = layer.lowpass.start > 0 || layer.lowpass.end > 0;
  const bool hasHigh = layer.highpass.start > 0 || layer.highpass.end > 0;
  const double vibratoDepth = layer.vibrato.depth / 12.0, vibratoRate = layer.vibrato.rate, secondsPerFrame = 1.0 / fs;
  // |y| <= ln2/12 keeps the short series' error (y^7 / 7!) below 1e-13.
  const bool isSmallVibrato = std::abs(vibratoDepth) <= 1.0 / 12;
  const double steadyDt = std::clamp(static_cast<double>(t.pitch.start) / fs, 0.0, 0.5);
  float low1 = 0, low2 = 0, highState = 0, lowA = 0, highA = 0;
  double phase = 0;
  for (int64_t i = 0; i < total; ++i) {
    const float t01 = static_cast<float>(i) / static_cast<float>(total);
    double dt = steadyDt;
    if (hasSweep || hasVibrato) {
      double hz = t.pitch.At(t01);
      if (hasVibrato) hz *= Exp2(vibratoDepth * SinTurns(vibratoRate * (static_cast<double>(i) * secondsPerFrame)), isSmallVibrato);
      dt = std::clamp(hz / fs, 0.0, 0.5);
    }
    float v = Oscillator<W>(phase, dt, t.duty, noise);
    phase = Wrap(phase + dt);
    // Filter sweeps are slow next to the sample rate: a new coefficient every 32 frames is inaudible.
    if ((i & 31) == 0) {
      if (hasLow) lowA = OnePoleCoefficient(layer.lowpass.At(t01));
      if (hasHigh) highA = OnePoleCoefficient(layer.highpass.At(t01));
    }
    if (hasLow) {
      low1 += lowA * (v - low1);
      low2 += lowA * (low1 - low2);
      v = low2;
    }
    if (hasHigh) {
      highState += highA * (v - highState);
      v -= highState;
    }
    out[i] = v;
  }
}

// Applies the envelope and the layer's volume segment by segment: attack, decay, sustain, release.
// A tone is held for `hold` frames and released over `release`, reaching exactly zero on its last frame.
struct EnvelopeFrames {
  int64_t attack, decay, hold, release;
  float sustain;
  float Held(int64_t i) const {
    if (i < attack) return static_cast<float>(i) / static_cast<float>(attack);
    if (i < attack + decay) {
      const float x = static_cast<float>(i - attack) / static_cast<float>(decay);
      return 1.0f - (1.0f - sustain) * (1.0f - (1.0f - x) * (1.0f - x));
    }
    return sustain;
  }
  void Apply(float* out, float volume) const {
    const int64_t attackEnd = std::min(attack, hold), decayEnd = std::min(attack + decay, hold);
    const float fa = static_cast<float>(attack), fd = static_cast<float>(decay), fr = static_cast<float>(release);
    for (int64_t i = 0; i < attackEnd; ++i) out[i] = out[i] * (static_cast<float>(i) / fa) * volume;
    for (int64_t i = attackEnd; i < decayEnd; ++i) {
      const float x = static_cast<float>(i - attack) / fd;
      out[i] = out[i] * (1.0f - (1.0f - sustain) * (1.0f - (1.0f - x) * (1.0f - x))) * volume;
    }
    for (int64_t i = decayEnd; i < hold; ++i) out[i] = out[i] * sustain * volume;
    const float from = Held(hold);
    for (int64_t i = hold; i < hold + release; ++i) {
      const float x = static_cast<float>(i - hold + 1) / fr;
      out[i] = out[i] * (from * (1.0f - x) * (1.0f - x)) * volume;
    }
  }
};

}  // namespace

void RenderTone(const SynthLayer& layer, float startHz, float endHz, double holdSeconds, uint32_t seed,
                std::vector<float>& out) {
  const double fs = kAudioSampleRate;
  const Envelope& e = layer.envelope;
  EnvelopeFrames env{};
  env.attack = std::max<int64_t>(1, std::llround(std::max(e.attack, kMinEdgeSeconds) * fs));
  env.decay = std::max<int64_t>(1, std::llround(std::max(e.decay, 0.0f) * fs));
  env.hold = std::max<int64_t>(0, std::llround(std::max(holdSeconds, 0.0) * fs));
  env.release = std::max<int64_t>(1, std::llround(std::max(e.release, kMinEdgeSeconds) * fs));
  env.sustain = std::clamp(e.sustain, 0.0f, 1.0f);
  const ToneSetup setup{layer, Sweep{startHz, endHz, layer.frequency.curve}, std::clamp(layer.duty, 0.05f, 0.95f),
                        env.hold + env.release, seed};
  out.resize(static_cast<size_t>(setup.total));
  switch (layer.waveform) {
    case Waveform::Sine: RenderRaw<Waveform::Sine>(setup, out.data()); break;
    case Waveform::Square: RenderRaw<Waveform::Square>(setup, out.data()); break;
    case Waveform::Triangle: RenderRaw<Waveform::Triangle>(setup, out.data()); break;
    case Waveform::Saw: RenderRaw<Waveform::Saw>(setup, out.data()); break;
    case Waveform::Noise: RenderRaw<Waveform::Noise>(setup, out.data()); break;
  }
  env.Apply(out.data(), layer.volume);
}

std::vector<float> RenderTone(const SynthLayer& layer, float startHz, float endHz, double holdSeconds,
                              uint32_t seed) {
  std::vector<float> out;
  RenderTone(layer, startHz, endHz, holdSeconds, seed, out);
  return out;
}

}  // namespace orv
