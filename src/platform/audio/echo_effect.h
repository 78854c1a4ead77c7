// A feedback delay baked into synthesised clips, for the airy space of our sounds. Applied once when a
// clip is made, never in the live mix. Stereo clips get a slightly longer right delay for width.
#pragma once

#include "platform/audio/audio_clip.h"

namespace orv {

struct EchoDef {
  float delay = 0;     // seconds; 0 = off
  float feedback = 0;  // 0..0.95, share fed back each repeat
  float mix = 0;       // 0..1, share of the echoes added to the dry sound
};

// Applies the echo in place. A looping clip is processed twice round so its echoes wrap into its start
// and the loop point stays seamless; a one-shot keeps only what fits in its length.
void ApplyEcho(AudioClip& clip, const EchoDef& echo, bool isLoop);

// How long the echoes of a one-shot take to fall 60 dB, capped at `maxSeconds`.
double EchoTailSeconds(const EchoDef& echo, double maxSeconds);

}  // namespace orv
