// The player's menu choices in the preferences store (control layout, music and sound switches) and
// how a switch reaches the audio mixer. Shared by the start scene, the settings, the quick guide and
// the level's control layout; plain functions over the engine's storage.
#pragma once

#include <string_view>

namespace orv {

class AudioMixer;
class Engine;
class Preferences;

inline constexpr const char* kControlSettingKey = "ControlSetting";
inline constexpr const char* kMusicSettingKey = "MusicSetting";
inline constexpr const char* kSoundSettingKey = "SoundSetting";
inline constexpr const char* kFirstTimeKey = "FirstTime";
inline constexpr const char* kMusicVolume = "music_volume";
inline constexpr const char* kSoundVolume = "sound_volume";
inline constexpr const char* kMasterVolume = "master_volume";
inline constexpr float kSwitchOnDb = 0.0f;
inline constexpr float kSwitchOffDb = -80.0f;
inline constexpr const char* kLayout0Label = "JUMP | ACTION";
inline constexpr const char* kLayout1Label = "ACTION | JUMP";

// The engine's preferences, or null when the run has no storage (then choices are not kept).
Preferences* FindPreferences(Engine& engine);
// Writes the preferences file now; a failure is logged under `who` (the file keeps its old content).
void SavePreferences(Engine& engine, std::string_view who);
// "ControlSetting" is non-zero: the layout with the action button on the left.
bool IsControlLayoutB(Engine& engine);
// 0 dB for on, -80 dB for off, on the mixer parameter; nothing without a mixer.
void ApplySwitch(AudioMixer* mixer, const char* parameter, bool isOn);

}  // namespace orv
