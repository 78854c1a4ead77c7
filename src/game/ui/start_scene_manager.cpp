/*
 * Prepares the stored choices and the mixer levels, then loads the main menu. The order matters:
 * defaults are written before the switches are read, and the mixer is set before the scene
 * changes.
 */
#include "game/ui/start_scene_manager.h"

#include <string>

#include "game/ui/menu_preferences.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/type_registry.h"
#include "platform/storage/preferences.h"

namespace orv {

void StartSceneManager::Start() {
  Preferences* prefs = FindPreferences(engine());
  if (prefs) {
    // Only missing keys are filled, so a returning player's choices survive. A first run ends up
    // with layout 0 and both switches on.
    if (!prefs->HasKey(kControlSettingKey)) prefs->SetInt(kControlSettingKey, 0);
    if (!prefs->HasKey(kMusicSettingKey)) prefs->SetInt(kMusicSettingKey, 1);
    if (!prefs->HasKey(kSoundSettingKey)) prefs->SetInt(kSoundSettingKey, 1);
    SavePreferences(engine(), "StartSceneManager");
  }
  // Without storage (a bare test engine) both switches count as on, their first values.
  const bool isMusicOn = !prefs || prefs->GetInt(kMusicSettingKey, 1) != 0;
  const bool isSoundOn = !prefs || prefs->GetInt(kSoundSettingKey, 1) != 0;
  if (!audioMixer) log().Warning("StartSceneManager: no audio mixer, so the music and sound switches are not applied");
  // A null mixer is accepted: the call does nothing, and the warning above has already reported
  // it. A stored 0 for music sends -80 dB.
  ApplySwitch(audioMixer.get(), kMusicVolume, isMusicOn);
  ApplySwitch(audioMixer.get(), kSoundVolume, isSoundOn);
  log().Info(std::string("StartSceneManager: music_volume ") + (isMusicOn ? "0" : "-80") + " dB, sound_volume " +
             (isSoundOn ? "0" : "-80") + " dB");
  engine().sceneManager().LoadScene(kMainMenuScene);
}

void RegisterStartScene(TypeRegistry& r) {
  r.Register<StartSceneManager>("StartSceneManager").Field("audioMixer", &StartSceneManager::audioMixer);
}

}  // namespace orv
