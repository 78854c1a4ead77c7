#include "platform/audio/audio_system.h"

#include <filesystem>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_loader.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/scene/engine.h"

namespace orv {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), device_(std::make_unique<NullAudioDevice>(voices_)) {}

AudioSystem::~AudioSystem() {
  device_.reset();  // stop pulling from the voices before they go
  // clipRenderer_ then gives up what it has not rendered and joins its worker; clips still held
  // elsewhere (the asset cache) stay silent.
}

bool AudioSystem::OpenSoundCard() {
  auto card = SdlAudioDevice::Open(voices_);
  if (!card.ok()) {
    engine_.log().Warning("No sound: " + card.error());
    return false;
  }
  device_ = std::move(card.value());
  voices_.SetOutputDiscarded(false);  // a sound card is listened to
  isSilent_ = false;
  return true;
}

void AudioSystem::SetSilentMixing(bool silent) {
  auto* null = dynamic_cast<NullAudioDevice*>(device_.get());
  if (!null) return;  // the sound card is always heard
  null->SetWaitForClips(!silent);
  voices_.SetOutputDiscarded(silent);
  isSilent_ = silent;
}

bool AudioSystem::isHeard() const { return !isSilent_; }

void AudioSystem::UseClipCache(const std::optional<std::filesystem::path>& folder) {
  if (folder) clipCache_ = std::make_unique<ClipCache>(*folder);
  else clipCache_.reset();
}

bool AudioSystem::WasPlayed(std::string_view name, size_t sinceMark) const {
  for (const SoundPlay& p : plays_.Since(sinceMark))
    if (p.soundName == name || p.clipName == name) return true;
  return false;
}

void AudioSystem::OnEndOfFrame() {
  // Sound is not slowed by the time scale: a paused game's overlay still clicks.
  if (device_) device_->Advance(engine_.time().unscaledDeltaTime);
  clipRenderer_.RunOneHere();  // the web build's music, made between frames
}

void AudioSource::Awake() {
  if (!outputAudioMixerGroup.IsValid() && mixer && !outputGroup.empty())
    outputAudioMixerGroup = mixer->FindGroup(outputGroup);
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  auto* system = engine().GetSystem<AudioSystem>();
  if (!system || !clip) return;
  if (voice_ != kNoVoice) system->voices().Stop(voice_);
  voice_ = system->voices().Play(clip.ptr, volume, pitch, loop, outputAudioMixerGroup);
  const float gain = outputAudioMixerGroup.IsValid() ? outputAudioMixerGroup.EffectiveGain() : 1.0f;
  system->Record({soundName, clip->name, outputAudioMixerGroup.Path(), volume, volume * gain, time().frameCount});
}

void AudioSource::Stop() {
  if (voice_ == kNoVoice || !gameObject().engine().GetSystem<AudioSystem>()) return;
  engine().GetSystem<AudioSystem>()->voices().Stop(voice_);
  voice_ = kNoVoice;
}

bool AudioSource::isPlaying() const {
  auto* system = engine().GetSystem<AudioSystem>();
  return system && voice_ != kNoVoice && system->voices().IsPlaying(voice_);
}

void RegisterAudio(Engine& engine) {
  AudioSystem* system = engine.GetSystem<AudioSystem>();
  if (!system) system = &engine.AddSystem(std::make_unique<AudioSystem>(engine));
  AssetCache& assets = engine.assets();
  // Clips by their file below the assets folder ("audio/jump.json"); the extension may be left off.
  // Long synthesised clips (music) load at once with their samples rendered on the worker; with a clip
  // cache, rendered clips come from disk; nothing is synthesised while nobody hears it.
  assets.RegisterLoader<AudioClip>([system](AssetCache& cache, const std::string& path) -> Result<std::shared_ptr<AudioClip>> {
    namespace fs = std::filesystem;
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/')
      return Result<std::shared_ptr<AudioClip>>::Fail("clip \"" + path + "\": not an asset path");
    fs::path file = cache.root() / path;
    if (!fs::path(path).has_extension()) {
      for (const char* ext : {".json", ".wav"})
        if (fs::exists(cache.root() / (path + ext))) file = cache.root() / (path + ext);
    }
    ClipLoadOptions options;
    options.background = &system->clipRenderer();
    options.cache = system->clipCache();
    options.isHeard = system->isHeard();
    auto clip = LoadClipFile(file.string(), options);
    if (!clip.ok()) return Result<std::shared_ptr<AudioClip>>::Fail(clip.error());
    return Result<std::shared_ptr<AudioClip>>::Ok(std::make_shared<AudioClip>(std::move(clip.value())));
  });
  assets.RegisterLoader<AudioMixer>([](AssetCache& cache, const std::string& path) -> Result<std::shared_ptr<AudioMixer>> {
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/')
      return Result<std::shared_ptr<AudioMixer>>::Fail("mixer \"" + path + "\": not a resource path");
    return AudioMixer::LoadFile(cache.ResourceFile(path).string());
  });
  engine.registry()
      .Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mixer", &AudioSource::mixer)
      .Field("outputGroup", &AudioSource::outputGroup)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop);
}

}  // namespace orv
