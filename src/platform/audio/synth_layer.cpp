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

// Removes the step of a naive saw or square at the wrap of the phase; keeps the harsh aliasing of
// hard edges out of the warm sounds we want.
float PolyBlep(double t, double dt) {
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

float Oscillator(Waveform w, double phase, double dt, float duty, NoiseGenerator& noise) {
  switch (w) {
    case Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * phase));
    case Waveform::Saw: return static_cast<float>(2.0 * phase - 1.0) - PolyBlep(phase, dt);
    case Waveform::Triangle: {
      double p = phase + 0.25;  // starts at zero, rising, like the sine
      p -= std::floor(p);
      return static_cast<float>(1.0 - 4.0 * std::abs(p - 0.5));
    }
    case Waveform::Square: {
      float v = phase < duty ? 1.0f : -1.0f;
      v += PolyBlep(phase, dt);
      double down = phase - duty;
      down -= std::floor(down);
      v -= PolyBlep(down, dt);
      return v;
    }
    case Waveform::Noise: return noise.Next();
  }
  return 0;
}

// Envelope level at frame i of a tone held for `hold` frames and released over `rel` frames.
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
  float At(int64_t i) const {
    if (i < hold) return Held(i);
    // Reaches exactly zero on the last frame.
    const float x = static_cast<float>(i - hold + 1) / static_cast<float>(release);
    const float from = Held(hold);
    return from * (1.0f - x) * (1.0f - x);
  }
};

float OnePoleCoefficient(float cutoffHz) {
  const float c = std::clamp(cutoffHz, 1.0f, kAudioSampleRate * 0.45f);
  return 1.0f - std::exp(static_cast<float>(-kTwoPi) * c / kAudioSampleRate);
}

}  // namespace

std::vector<float> RenderTone(const SynthLayer& layer, float startHz, float endHz, double holdSeconds,
                              uint32_t seed) {
  const double fs = kAudioSampleRate;
  const Envelope& e = layer.envelope;
  EnvelopeFrames env{};
  env.attack = std::max<int64_t>(1, std::llround(std::max(e.attack, kMinEdgeSeconds) * fs));
  env.decay = std::max<int64_t>(1, std::llround(std::max(e.decay, 0.0f) * fs));
  env.hold = std::max<int64_t>(0, std::llround(std::max(holdSeconds, 0.0) * fs));
  env.release = std::max<int64_t>(1, std::llround(std::max(e.release, kMinEdgeSeconds) * fs));
  env.sustain = std::clamp(e.sustain, 0.0f, 1.0f);
  const int64_t total = env.hold + env.release;

  std::vector<float> out(static_cast<size_t>(total));
  NoiseGenerator noise(seed);
  Sweep pitch{startHz, endHz, layer.frequency.curve};
  const float duty = std::clamp(layer.duty, 0.05f, 0.95f);
  const bool hasLow = layer.lowpass.start > 0 || layer.lowpass.end > 0;
  const bool hasHigh = layer.highpass.start > 0 || layer.highpass.end > 0;
  float low1 = 0, low2 = 0, highState = 0, lowA = 0, highA = 0;
  double phase = 0;
  for (int64_t i = 0; i < total; ++i) {
    const float t01 = static_cast<float>(i) / static_cast<float>(total);
    const double seconds = i / fs;
    double hz = pitch.At(t01);
    if (layer.vibrato.rate > 0 && layer.vibrato.depth != 0)
      hz *= std::pow(2.0, layer.vibrato.depth / 12.0 * std::sin(kTwoPi * layer.vibrato.rate * seconds));
    const double dt = std::clamp(hz / fs, 0.0, 0.5);
    float v = Oscillator(layer.waveform, phase, dt, duty, noise);
    phase += dt;
    phase -= std::floor(phase);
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
    out[static_cast<size_t>(i)] = v * env.At(i) * layer.volume;
  }
  return out;
}

}  // namespace orv
