// Where the engine's mix goes: a sound card (SdlAudioDevice) or nowhere (NullAudioDevice, headless).
// Owned by the Engine next to the AudioEngine it pulls from; the engine must outlive the device.
#pragma once

#include <string_view>

namespace orv {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::string_view Name() const = 0;
  // Called once a frame with the frame's unscaled delta (sound is not slowed by the time scale).
  // A real device runs on its own clock and ignores it; the null device mixes exactly that much.
  virtual void Advance(double seconds) = 0;
  // The app went to the background (true) or came back (false).
  virtual void SetPaused(bool isPaused) = 0;
};

}  // namespace orv
