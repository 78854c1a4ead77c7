#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>

#include <filesystem>
#include <string>

namespace orv {

namespace {

// On Linux without /dev/snd there is no sound card for ALSA (or OSS) to open, yet SDL, trying them
// in turn, starts ALSA's device watcher, and the failed open then waits out the watcher's 100 ms
// poll before it can say so (a third of the start-up on such a machine). Then only the other
// drivers are tried: the sound servers, which may play elsewhere. SDL_AUDIODRIVER still decides.
void SkipDriversWithoutCards() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  std::error_code ec;
  if (SDL_GetHint(SDL_HINT_AUDIODRIVER) || std::filesystem::exists("/dev/snd", ec)) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string name = SDL_GetAudioDriver(i);
    if (name == "alsa" || name == "dsp") continue;
    drivers += (drivers.empty() ? "" : ",") + name;
  }
  SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
#endif
}

}  // namespace

AudioResult<std::unique_ptr<SdlAudioDevice>> SdlAudioDevice::Open(AudioEngine& engine, int bufferFrames) {
  using R = AudioResult<std::unique_ptr<SdlAudioDevice>>;
  SkipDriversWithoutCards();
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
