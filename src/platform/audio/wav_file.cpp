/*
 * Loads a WAV through SDL into float samples at the engine's rate, and writes clips back as 16-bit
 * PCM with a hand-built header. Loading passes through two buffers: SDL's own, freed once copied,
 * and a larger one in which the conversion runs before the samples move into the clip. The two
 * directions share no state, and both report failure to the caller as text.
 */
#include "platform/audio/wav_file.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace orv {

AudioResult<AudioClip> LoadWav(const std::string& path, const std::string& name) {
  SDL_AudioSpec format{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &format, &data, &length))
    return AudioResult<AudioClip>::Fail(path + ": cannot load WAV: " + SDL_GetError());

  const int outChannels = format.channels >= 2 ? 2 : 1;
  // One conversion of the whole buffer: SDL's streaming converter drops the resampler's last block.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, static_cast<Uint8>(outChannels),
                        kAudioSampleRate) < 0) {
    SDL_FreeWAV(data);
    return AudioResult<AudioClip>::Fail(path + ": cannot convert WAV: " + SDL_GetError());
  }
  // SDL_ConvertAudio works in place and intermediate steps can outgrow the input, so the buffer
  // needs length times len_mult bytes, not just the final size.
  std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::copy(data, data + length, buffer.begin());
  SDL_FreeWAV(data);
  cvt.len = static_cast<int>(length);
  cvt.buf = buffer.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
    return AudioResult<AudioClip>::Fail(path + ": cannot convert WAV: " + SDL_GetError());
  // len_cvt is filled in by the conversion, so when none was needed the loaded length is the size.
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : static_cast<size_t>(length);

  AudioClip clip;
  clip.name = name.empty() ? std::filesystem::path(path).stem().string() : name;
  clip.channels = outChannels;
  // The integer divisions drop an incomplete last frame: 30 bytes of stereo give 7 floats, then 6,
  // which is 3 whole frames.
  clip.samples.resize(bytes / sizeof(float) / outChannels * outChannels);
  std::memcpy(clip.samples.data(), buffer.data(), clip.samples.size() * sizeof(float));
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
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36.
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
    // NaN and infinities become silence, since lround has no usable result for them. Scaling by
    // 32767 keeps both ends in range: -1 gives -32767, 0.5 gives 16384.
    const float c = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
    PutU16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  // Flushing first brings out errors held back by buffering, such as a full disk; ferror also
  // remembers any earlier failed write.
  const bool ok = std::fflush(f) == 0 && !std::ferror(f);
  std::fclose(f);
  if (!ok) error = path + ": write failed";
  return ok;
}

}  // namespace orv
