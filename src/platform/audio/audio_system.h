// The engine's sound: the voice mixer, the device it plays on (the sound card, or the null device of
// headless runs), the loaders for clips and mixers, the worker that renders long clips, and a record
// of what played for tests and scenarios. Owned by the Engine (added by RegisterAudio).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/clip_cache.h"
#include "platform/audio/clip_render_queue.h"
#include "platform/core/recent_window.h"
#include "platform/scene/engine_system.h"

namespace orv {

class Engine;

// One play as the game asked for it.
struct SoundPlay {
  std::string soundName;  // the name in the sound table, when the source has one
  std::string clipName;
  std::string groupPath;
  float volume = 1;
  float effectiveGain = 1;  // volume x the group's gain at the time
  int frame = 0;
};

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  AudioEngine& voices() { return voices_; }
  // Renders long clip assets after their load returned; joined when the system goes.
  ClipRenderQueue& clipRenderer() { return clipRenderer_; }
  // Plays on the sound card; falls back to (and stays on) the null device when there is none.
  bool OpenSoundCard();
  std::string_view deviceName() const { return device_ ? device_->Name() : "none"; }
  const AudioDevice* device() const { return device_.get(); }
  // Headless runs that nobody listens to: voices keep time, start and end exactly as they would, and
  // every play is recorded, but no samples are made and nothing waits for music being rendered.
  // Clips loaded while silent (on the null device) are never synthesised; open the sound card
  // before loading what it should play.
  void SetSilentMixing(bool silent);
  bool isHeard() const;
  // Rendered clips are kept in (and taken from) this folder between runs; nothing: always synthesised.
  void UseClipCache(const std::optional<std::filesystem::path>& folder);
  const ClipCache* clipCache() const { return clipCache_.get(); }

  // The latest plays are kept (at least KeptPlays), for tests and scenarios.
  static constexpr size_t KeptPlays = 1024;
  void Record(SoundPlay play) { plays_.push_back(std::move(play)); }
  const std::vector<SoundPlay>& plays() const { return plays_.items(); }
  // A position in the stream of plays; stays valid as old plays leave the window.
  size_t Mark() const { return plays_.Mark(); }
  std::span<const SoundPlay> PlaysSince(size_t mark) const { return plays_.Since(mark); }
  // Whether a sound of this table name or clip name played at or after the mark.
  bool WasPlayed(std::string_view name, size_t sinceMark = 0) const;

  void OnEndOfFrame() override;

 private:
  Engine& engine_;
  AudioEngine voices_;
  ClipRenderQueue clipRenderer_;
  std::unique_ptr<AudioDevice> device_;
  bool isSilent_ = false;
  std::unique_ptr<ClipCache> clipCache_;
  RecentWindow<SoundPlay> plays_{KeptPlays};
};

// Registers AudioSource, the clip and mixer loaders, and adds the system (null device).
void RegisterAudio(Engine& engine);

}  // namespace orv
