/*
 * Looks up the preferences store through the engine's storage and turns stored choices into a
 * layout answer or a mixer level.
 */
#include "game/ui/menu_preferences.h"

#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/scene/engine.h"
#include "platform/storage/storage_service.h"

namespace orv {

Preferences* FindPreferences(Engine& engine) {
  auto* storage = engine.GetSystem<StorageService>();
  return storage ? &storage->preferences() : nullptr;
}

void SavePreferences(Engine& engine, std::string_view who) {
  Preferences* prefs = FindPreferences(engine);
  // A run without storage ends here silently; only a failed write is logged.
  if (!prefs) return;
  if (Status s = prefs->Save(); !s.ok())
    engine.log().Error(std::string(who) + ": the preferences were not saved: " + s.error());
}

bool IsControlLayoutB(Engine& engine) {
  Preferences* prefs = FindPreferences(engine);
  // Layout 0 is the answer both without storage and for a stored 0.
  return prefs && prefs->GetInt(kControlSettingKey) != 0;
}

void ApplySwitch(AudioMixer* mixer, const char* parameter, bool isOn) {
  if (mixer) mixer->SetFloat(parameter, isOn ? kSwitchOnDb : kSwitchOffDb);
}

}  // namespace orv
