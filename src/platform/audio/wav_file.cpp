#include "platform/audio/wav_file.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace orv {

AudioResult<AudioClip> LoadWav(const std::string& path, const std::string& name) {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length))
    return AudioResult<AudioClip>::Fail(path + ": cannot load WAV: " + SDL_GetError());

  const int outChannels = spec.channels >= 2 ? 2 : 1;
  SDL_AudioStream* stream =
      SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, outChannels, kAudioSampleRate);
  if (!stream) {
    SDL_FreeWAV(data);
    return AudioResult<AudioClip>::Fail(path + ": cannot convert WAV: " + SDL_GetError());
  }
  const bool pushed = SDL_AudioStreamPut(stream, data, static_cast<int>(length)) == 0 &&
                      SDL_AudioStreamFlush(stream) == 0;
  SDL_FreeWAV(data);
  if (!pushed) {
    SDL_FreeAudioStream(stream);
    return AudioResult<AudioClip>::Fail(path + ": cannot convert WAV: " + SDL_GetError());
  }

  AudioClip clip;
  clip.name = name.empty() ? std::filesystem::path(path).stem().string() : name;
  clip.channels = outChannels;
  clip.samples.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
  const int got = SDL_AudioStreamGet(stream, clip.samples.data(), static_cast<int>(clip.samples.size() * sizeof(float)));
  SDL_FreeAudioStream(stream);
  if (got < 0) return AudioResult<AudioClip>::Fail(path + ": cannot convert WAV: " + SDL_GetError());
  clip.samples.resize(static_cast<size_t>(got) / sizeof(float) / outChannels * outChannels);
  return AudioResult<AudioClip>::Ok(std::move(clip));
}

namespace {
void PutU32(std::FILE* f, uint32_t v) {
  const unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  std::fwrite(b, 1, 4, f);
}
void PutU16(std::FILE* f, uint16_t v) {
  const unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
}  // namespace

bool SaveWav(const AudioClip& clip, const std::string& path, std::string& error) {
  if (clip.channels < 1 || clip.channels > 2 || clip.sampleRate <= 0) {
    error = path + ": clip \"" + clip.name + "\" has no valid format";
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = path + ": cannot open for writing";
    return false;
  }
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  PutU32(f, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  PutU32(f, 16);
  PutU16(f, 1);  // PCM
  PutU16(f, static_cast<uint16_t>(clip.channels));
  PutU32(f, static_cast<uint32_t>(clip.sampleRate));
  PutU32(f, static_cast<uint32_t>(clip.sampleRate * clip.channels * 2));
  PutU16(f, static_cast<uint16_t>(clip.channels * 2));
  PutU16(f, 16);
  std::fwrite("data", 1, 4, f);
  PutU32(f, dataBytes);
  for (float s : clip.samples) {
    const float c = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
    PutU16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  const bool ok = std::fflush(f) == 0 && !std::ferror(f);
  std::fclose(f);
  if (!ok) error = path + ": write failed";
  return ok;
}

}  // namespace orv
