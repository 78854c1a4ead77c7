// The device of headless runs: mixes in step with the game's frames (never the wall clock), so a run is
// deterministic, and records every Play so tests and the scenario command `expect-sound` can ask what
// played. Owned by the Engine; observes the AudioEngine given to it, which must outlive it.
#pragma once

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_engine.h"
#include "platform/core/recent_window.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace orv {

class NullAudioDevice final : public AudioDevice {
 public:
  explicit NullAudioDevice(AudioEngine& engine);
  ~NullAudioDevice() override;
  NullAudioDevice(const NullAudioDevice&) = delete;
  NullAudioDevice& operator=(const NullAudioDevice&) = delete;

  std::string_view Name() const override { return "null"; }
  void Advance(double seconds) override;
  void SetPaused(bool isPaused) override { isPaused_ = isPaused; }
  // On (the default), each block waits for clips still being rendered, so the output is the same
  // every run. Off, long clips sound only once ready: what the game does is unchanged, and a short
  // headless run (a replay, a scenario) need not wait for a whole music track to be made.
  void SetWaitForClips(bool wait) { isWaitingForClips_ = wait; }

  // The latest plays (at least KeptPlays), oldest first.
  static constexpr size_t KeptPlays = 1024;
  const std::vector<PlayRecord>& Plays() const { return plays_.items(); }
  // A mark is a position in the stream of plays; pass it to the queries to look only at later plays.
  size_t Mark() const { return plays_.Mark(); }
  // Whether a clip of this name was played at or after `sinceMark`.
  bool WasPlayed(std::string_view clipName, size_t sinceMark = 0) const;
  // The last such play, or null.
  const PlayRecord* LastPlay(std::string_view clipName, size_t sinceMark = 0) const;
  // Loudest output sample of the last Advance: lets tests hear whether anything sounded.
  float LastPeak() const { return lastPeak_; }

 private:
  AudioEngine& engine_;
  RecentWindow<PlayRecord> plays_{KeptPlays};
  std::vector<float> scratch_;
  double secondsAdvanced_ = 0;
  int64_t framesRendered_ = 0;
  float lastPeak_ = 0;
  bool isPaused_ = false;
  bool isWaitingForClips_ = true;
};

}  // namespace orv
