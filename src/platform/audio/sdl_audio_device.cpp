#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>

#include <string>

namespace orv {

AudioResult<std::unique_ptr<SdlAudioDevice>> SdlAudioDevice::Open(AudioEngine& engine, int bufferFrames) {
  using R = AudioResult<std::unique_ptr<SdlAudioDevice>>;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return R::Fail(std::string("audio: cannot start SDL audio: ") + SDL_GetError());
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(engine));
  SDL_AudioSpec want{};  // what we ask for
  SDL_AudioSpec got{};
  want.freq = kAudioSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(bufferFrames > 0 && bufferFrames <= 16384 ? bufferFrames : 1024);
  want.callback = [](void* self, Uint8* stream, int bytes) { Callback(self, stream, bytes); };
  want.userdata = device.get();
  // No allowed changes: SDL converts to what the hardware wants, so Mix always sees our format.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (id == 0) {
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return R::Fail("audio: no audio device: " + why);
  }
  device->deviceId_ = id;
  SDL_PauseAudioDevice(id, 0);
  return R::Ok(std::move(device));
}

SdlAudioDevice::~SdlAudioDevice() {
  if (deviceId_ != 0) {
    SDL_CloseAudioDevice(deviceId_);  // waits for a running callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioDevice::SetPaused(bool isPaused) { SDL_PauseAudioDevice(deviceId_, isPaused ? 1 : 0); }

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  device->engine_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace orv
