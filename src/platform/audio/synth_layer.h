// One voice of a synthesised sound: an oscillator with a pitch sweep, an ADSR envelope, filters and
// vibrato. Sound effects stack layers; music instruments are layers played at each note's pitch.
// Plain data with defaults; the JSON form is read by ClipSynth (see docs/audio.md).
#pragma once

#include <cstdint>
#include <vector>

namespace orv {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
enum class SweepCurve { Linear, Exponential };  // exponential: even steps in pitch, not in Hz

// A value moving from `start` to `end` over a layer's length. `start == end` holds it.
struct Sweep {
  float start = 0, end = 0;
  SweepCurve curve = SweepCurve::Exponential;
  float At(float t01) const;
};

// Times in seconds, sustain as a level 0..1. Attack and release are never shorter than
// kMinEdgeSeconds, so every tone starts and ends at zero without a click.
struct Envelope {
  float attack = 0.005f, decay = 0.05f, sustain = 0.8f, release = 0.05f;
};
inline constexpr float kMinEdgeSeconds = 0.002f;

struct Vibrato {
  float rate = 0;   // Hz
  float depth = 0;  // semitones either way
};

struct SynthLayer {
  Waveform waveform = Waveform::Sine;
  Sweep frequency{440, 440};  // Hz; ignored by noise and by instrument layers (the note sets it)
  Envelope envelope;
  float volume = 1;
  Sweep lowpass;              // cutoff Hz, 0 = off; 12 dB per octave
  Sweep highpass;             // cutoff Hz, 0 = off; 6 dB per octave
  Vibrato vibrato;
  float duty = 0.5f;          // share of the period a square wave is high, 0.05..0.95
  float start = 0;            // seconds after the clip (or note) start
  float length = -1;          // seconds including the release; < 0: to the end of the clip (or note)
  float ratio = 1;            // instrument layers: multiple of the note's frequency
  float detune = 0;           // instrument layers: cents
};

// Renders one tone of `layer`, mono at 48 kHz: held for `holdSeconds`, then released, so the result is
// hold + release long. The oscillator runs from `startHz` to `endHz` along the layer's sweep curve.
// `seed` drives the noise generator: the same arguments always give the same samples.
std::vector<float> RenderTone(const SynthLayer& layer, float startHz, float endHz, double holdSeconds,
                              uint32_t seed);
// The same into `out` (resized to fit), so a caller rendering many tones reuses one buffer.
void RenderTone(const SynthLayer& layer, float startHz, float endHz, double holdSeconds, uint32_t seed,
                std::vector<float>& out);

// A small, fast, seeded generator for noise (xorshift32). Never zero-seeded.
class NoiseGenerator {
 public:
  explicit NoiseGenerator(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float Next();  // uniform in -1..1
 private:
  uint32_t state_;
};

uint32_t MixSeed(uint32_t a, uint32_t b);

}  // namespace orv
