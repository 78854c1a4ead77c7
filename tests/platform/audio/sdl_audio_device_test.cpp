#include "platform/audio/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace orv {

// The driver is chosen by SDL_AUDIODRIVER when the audio subsystem starts; each case sets its own.
TEST(SdlAudioDevice, MissingDeviceIsAnErrorValueSoTheCallerCanFallBack) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  AudioEngine engine;
  auto device = SdlAudioDevice::Open(engine);
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_FALSE(device.ok());
  EXPECT_EQ(device.error().rfind("audio: ", 0), 0u) << device.error();
}

TEST(SdlAudioDevice, CallbackPullsTheEngineMix) {
  // SDL's dummy driver runs the callback on its own thread at real-time pace with no hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioEngine engine;
  auto device = SdlAudioDevice::Open(engine, 512);
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(device.ok()) << device.error();
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tick";
  clip->samples.assign(480, 0.1f);
  const VoiceId id = engine.Play(clip);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (engine.IsPlaying(id) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(engine.IsPlaying(id)) << "the device never mixed the clip to its end";
  EXPECT_GT(engine.FramesMixed(), 0);
  device.value().reset();  // closing waits for the callback, so the engine can go safely after
}

}  // namespace orv
