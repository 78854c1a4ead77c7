// The audio mixer asset ("Audio/MainMixer", assets/Resources/Audio/MainMixer.json): a tree of groups
// with volumes in decibels, and named exposed parameters that set those volumes (the settings screen
// sets "music_volume" to 0 for on and -80 for off). Shared by std::shared_ptr between the sources
// routed to it and the engine's voices; its group list is fixed once loaded.
// Volumes may be set from the game thread while the audio thread reads them (they are atomic).
#pragma once

#include "platform/audio/audio_result.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// dB at or below this is exact silence.
inline constexpr float kSilenceDb = -80.0f;
// gain = 10^(dB/20); kSilenceDb and below give exactly 0.
float DecibelsToGain(float db);

class AudioMixer;

// A handle to one group of a mixer; an empty handle routes straight to the output at gain 1.
// Cheap to copy; keeps its mixer alive.
class AudioMixerGroup {
 public:
  AudioMixerGroup() = default;
  AudioMixerGroup(std::shared_ptr<const AudioMixer> mixer, int index) : mixer_(std::move(mixer)), index_(index) {}

  bool IsValid() const { return mixer_ != nullptr; }
  const std::string& Name() const;  // "Sound"; empty for an empty handle
  const std::string& Path() const;  // "Master/Sound"
  // The product of the gains from the root down to this group. Safe to call from the audio thread.
  float EffectiveGain() const;
  const AudioMixer* Mixer() const { return mixer_.get(); }
  int Index() const { return index_; }
  bool operator==(const AudioMixerGroup& o) const { return mixer_ == o.mixer_ && index_ == o.index_; }

 private:
  std::shared_ptr<const AudioMixer> mixer_;
  int index_ = -1;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  // Reads a mixer asset. Errors name the file and the field.
  static AudioResult<std::shared_ptr<AudioMixer>> LoadFile(const std::string& path);
  static AudioResult<std::shared_ptr<AudioMixer>> FromText(const std::string& text, const std::string& source);

  const std::string& Name() const { return name_; }

  // Sets the group volume behind an exposed parameter, in dB. False (and nothing changes) when no
  // parameter has that name or the value is not a number.
  bool SetFloat(std::string_view name, float db);
  // The parameter's current value in dB; false when no parameter has that name.
  bool GetFloat(std::string_view name, float& db) const;
  bool ClearFloat(std::string_view name);  // back to the group's volume in the asset

  // Groups whose name or path equals `subPath`, or whose path ends with "/" + subPath, in asset order.
  std::vector<AudioMixerGroup> FindMatchingGroups(std::string_view subPath) const;
  // The first of FindMatchingGroups, or an empty handle.
  AudioMixerGroup FindGroup(std::string_view subPath) const;

  int GroupCount() const { return static_cast<int>(groups_.size()); }
  const std::string& GroupName(int index) const { return groups_[index].name; }
  const std::string& GroupPath(int index) const { return groups_[index].path; }
  float GroupVolumeDb(int index) const { return groups_[index].volumeDb.load(std::memory_order_relaxed); }
  float EffectiveGain(int index) const;

 private:
  struct Group {
    std::string name, path;
    int parent = -1;
    float defaultDb = 0;
    std::atomic<float> volumeDb{0};
  };
  struct Parameter {
    std::string name;
    int group = -1;
  };
  const Parameter* FindParameter(std::string_view name) const;

  std::string name_;
  // Sized once when loaded and never resized, so the audio thread may read it while the game sets volumes.
  std::vector<Group> groups_;
  std::vector<Parameter> parameters_;
};

}  // namespace orv
