// The voice mixer: plays clips through mixer groups and renders them into interleaved stereo float at
// 48 kHz. Owned by the Engine; the game thread calls Play/Stop/Set*, an audio device calls Mix, which
// may be on the device's own thread. Mix takes one lock for the whole block and never allocates;
// game-thread calls take it only briefly.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace orv {

using VoiceId = uint64_t;
inline constexpr VoiceId kNoVoice = 0;

// What a Play did, as the null device records it.
struct PlayRecord {
  VoiceId voice = kNoVoice;
  std::string clipName;
  std::string groupName;   // path of the group, "Master/Sound"; empty when routed to the output
  float volume = 1, pitch = 1;
  bool isLoop = false;
  float effectiveGain = 1;  // volume x the group's gain from Master down, when it started
  int64_t frame = 0;        // output frames mixed before it started
  double time = 0;          // the same in seconds
};

class AudioEngine {
 public:
  static constexpr int kMaxVoices = 64;

  AudioEngine() = default;
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Starts a clip from its beginning. `pitch` is the playback speed (2 = an octave up, half as long),
  // kept within 1/64..16; `volume` is 0 or more. When every voice is busy the oldest one-shot is
  // replaced; if all are loops, nothing plays and kNoVoice is answered. A null or empty clip plays nothing.
  VoiceId Play(ClipPtr clip, float volume = 1, float pitch = 1, bool loop = false,
               const AudioMixerGroup& group = {});
  // Stops with a fade of one mix block, so no click. Unknown and finished ids are ignored.
  void Stop(VoiceId id);
  void StopAll();
  // False once a one-shot has played to its end or the voice was stopped or replaced.
  bool IsPlaying(VoiceId id) const;
  void SetVolume(VoiceId id, float volume);
  void SetPitch(VoiceId id, float pitch);
  int PlayingCount() const;

  // Renders `frames` frames of interleaved stereo into `stereoOut` (2 * frames floats), overwriting it.
  // Safe to call from an audio thread; never allocates. A voice whose clip is still being rendered
  // keeps time in silence and fades in at its position once the samples are there.
  void Mix(float* stereoOut, int frames);
  // Blocks until every sounding voice's clip is ready (or given up). The null device calls it before
  // each block, so headless output never depends on how fast a worker rendered.
  void WaitForClips();
  // Voices keep time and end as usual but no samples are made (headless runs nobody listens to).
  void SetOutputDiscarded(bool discarded) { isOutputDiscarded_ = discarded; }
  bool isOutputDiscarded() const { return isOutputDiscarded_; }

  // Output frames mixed so far: the engine's sound clock.
  int64_t FramesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }

  // Called on the game thread after each successful Play. One observer; pass {} to remove it.
  void SetPlayObserver(std::function<void(const PlayRecord&)> observer);

 private:
  struct Voice {
    VoiceId id = kNoVoice;  // kNoVoice: the slot is free
    ClipPtr clip;
    AudioMixerGroup group;
    float volume = 1, pitch = 1;
    float lastGain = -1;    // gain at the end of the last block; < 0 before the first
    double position = 0;    // in clip frames
    bool isLoop = false;
    bool isStopping = false;
    bool isFinished = false;
    bool wasSilent = false;  // the last block waited for the clip's samples
  };
  Voice* FindLocked(VoiceId id);
  const Voice* FindLocked(VoiceId id) const;
  void MixVoice(Voice& v, float* out, int frames);

  mutable std::mutex mutex_;
  std::array<Voice, kMaxVoices> voices_;
  VoiceId nextId_ = 1;
  std::atomic<int64_t> framesMixed_{0};
  std::function<void(const PlayRecord&)> observer_;
  bool isOutputDiscarded_ = false;
};

// Bends samples above 0.7 smoothly towards +-1 so a loud sum never wraps or hard-clips; quieter
// samples pass unchanged, and silence stays exactly silent.
float SoftClip(float x);

}  // namespace orv
