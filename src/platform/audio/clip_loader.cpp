#include "platform/audio/clip_loader.h"

#include "platform/audio/clip_synth.h"
#include "platform/audio/wav_file.h"

#include <filesystem>

namespace orv {

AudioResult<AudioClip> LoadClipFile(const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  if (ext == ".json") return ClipSynth::LoadFile(path);
  if (ext == ".wav" || ext == ".WAV") return LoadWav(path);
  return AudioResult<AudioClip>::Fail(path + ": not a sound file (expected .json or .wav)");
}

}  // namespace orv
