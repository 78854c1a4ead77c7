// The sound card, through SDL: float stereo at 48 kHz, its callback pulling AudioEngine::Mix on SDL's
// audio thread. Owned by the Engine; the AudioEngine must outlive it. Opening fails as an error value
// when there is no audio device (a CI machine), and the caller falls back to NullAudioDevice.
#pragma once

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_result.h"

#include <cstdint>
#include <memory>

namespace orv {

class SdlAudioDevice final : public AudioDevice {
 public:
  // `bufferFrames`: frames per callback; smaller is lower latency, larger is safer against dropouts.
  static AudioResult<std::unique_ptr<SdlAudioDevice>> Open(AudioEngine& engine, int bufferFrames = 1024);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  std::string_view Name() const override { return "sdl"; }
  void Advance(double) override {}
  void SetPaused(bool isPaused) override;

 private:
  explicit SdlAudioDevice(AudioEngine& engine) : engine_(engine) {}
  static void Callback(void* self, uint8_t* stream, int bytes);

  AudioEngine& engine_;
  uint32_t deviceId_ = 0;
};

}  // namespace orv
