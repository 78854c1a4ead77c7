/*
 * Keeps the settings controls, the preferences and the audio mixer in step. On start, the stored
 * values set the toggles, their animators and the layout label; after that, each switch handler
 * updates what it controls and writes its value to the preferences at once. The volume handlers
 * only write to the mixer, so their values are not stored. Music and sound each have a switch and
 * a volume handler on the same mixer parameter, and the later write wins.
 */
#include "game/ui/settings_manager.h"

#include <string>

#include "game/flow/run_ghost.h"
#include "game/ui/control_setting.h"
#include "game/ui/main_menu_manager.h"
#include "game/ui/menu_preferences.h"
#include "platform/animation/animator.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/type_registry.h"
#include "platform/services/device_service.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage_service.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace orv {

namespace {

Toggle* ToggleOf(const Ref<GameObject>& o) { return o ? o->GetComponent<Toggle>() : nullptr; }

// Does nothing for an empty reference or an object without an Animator, so callers need not check
// optional buttons.
void SetAnimatorBool(const Ref<GameObject>& o, const char* name, bool value) {
  if (!o) return;
  if (auto* animator = o->GetComponent<Animator>()) animator->SetBool(name, value);
}

// The default answers both for a missing key and for a run without storage.
int StoredInt(Engine& engine, const char* key, int defaultValue) {
  Preferences* prefs = FindPreferences(engine);
  return prefs ? prefs->GetInt(key, defaultValue) : defaultValue;
}

// Saves to the file on every change, so a choice does not wait for the overlay to close; without
// storage it is dropped.
void StoreInt(Engine& engine, const char* key, int value) {
  if (Preferences* prefs = FindPreferences(engine)) {
    prefs->SetInt(key, value);
    SavePreferences(engine, "SettingsManager");
  }
}

}  // namespace

void SettingsManager::Start() {
  SetStartButton();
  // The volume is not stored: the control shows what the mixer plays at now.
  float db = 0;
  // GetFloat comes last in the chain, so the slider moves only when the mixer delivered a value.
  // Setting it without notifying keeps this readout from being sent back as a volume change.
  if (masterSlider && audioMixer && audioMixer->GetFloat(kMasterVolume, db)) masterSlider->SetValueWithoutNotify(db);
}

void SettingsManager::Update() {
  if (input().GetDown(Control::Back)) CloseSettingsMenu();
}

// A key never stored counts as on. An empty button, as ghostButton may be, passes through without
// effect.
void SettingsManager::StartSwitch(const Ref<GameObject>& button, const char* key) {
  const bool isOn = StoredInt(engine(), key, 1) != 0;
  // May fire the toggle's change, which applies and stores the same value again.
  if (Toggle* toggle = ToggleOf(button)) toggle->SetIsOn(isOn);
  // Set here as well as in the handlers, because the toggle may not fire a change and the animator
  // would then keep its old state.
  SetAnimatorBool(button, "isOn", isOn);
  SetAnimatorBool(button, "isOnStart", isOn);
}

void SettingsManager::SetStartButton() {
  StartSwitch(soundButton, kSoundSettingKey);
  StartSwitch(musicButton, kMusicSettingKey);
  StartSwitch(ghostButton, kGhostSettingKey);
  const bool isLayoutB = StoredInt(engine(), kControlSettingKey, 0) != 0;
  // The toggle runs opposite to the stored number: a stored 1 turns it off and gives the label
  // "ACTION | JUMP", a stored 0 turns it on with "JUMP | ACTION".
  if (Toggle* toggle = ToggleOf(controlButton)) toggle->SetIsOn(!isLayoutB);
  if (controlText) controlText->SetText(isLayoutB ? kLayout1Label : kLayout0Label);
}

// Shared path of the music and sound switches: off sends -80 dB to the parameter and stores 0, on
// sends 0 dB and stores 1.
void SettingsManager::TurnOn(bool active, const char* parameter, const Ref<GameObject>& button, const char* key) {
  ApplySwitch(audioMixer.get(), parameter, active);
  SetAnimatorBool(button, "isOn", active);
  StoreInt(engine(), key, active ? 1 : 0);
}

void SettingsManager::TurnOnMusic(bool active) { TurnOn(active, kMusicVolume, musicButton, kMusicSettingKey); }

void SettingsManager::TurnOnSound(bool active) { TurnOn(active, kSoundVolume, soundButton, kSoundSettingKey); }

// Has no mixer parameter, so it does the animator and storage steps of TurnOn by itself.
void SettingsManager::TurnOnGhost(bool active) {
  SetAnimatorBool(ghostButton, "isOn", active);
  StoreInt(engine(), kGhostSettingKey, active ? 1 : 0);
}

// Inverse of the reading in SetStartButton: on stores layout 0, off stores 1. Both must change
// together.
void SettingsManager::SetControl(bool active) {
  StoreInt(engine(), kControlSettingKey, active ? 0 : 1);
  if (controlText) controlText->SetText(active ? kLayout0Label : kLayout1Label);
}

void SettingsManager::SetMasterVolume(float volume) {
  if (audioMixer) audioMixer->SetFloat(kMasterVolume, volume);
}

// The value is in decibels. At -40 or below it drops to the switch's off level: -40 becomes -80,
// while -39 passes unchanged.
void SettingsManager::SetMusicVolume(float volume) {
  if (audioMixer) audioMixer->SetFloat(kMusicVolume, volume <= kVolumeCutDb ? kSwitchOffDb : volume);
}

void SettingsManager::SetSoundVolume(float volume) {
  if (audioMixer) audioMixer->SetFloat(kSoundVolume, volume <= kVolumeCutDb ? kSwitchOffDb : volume);
}

// With a live menu manager the closing goes through it, so it can handle its own side; over a
// level without one, the overlay scene is unloaded directly.
void SettingsManager::CloseSettingsMenu() {
  if (MainMenuManager* menu = MainMenuManager::Instance.get())
    menu->CloseSettings();
  else
    engine().sceneManager().UnloadSceneAsync(kSettingsScene);
}

void SettingsManager::OpenPrivacy() {
  auto* storage = engine().GetSystem<StorageService>();
  // A missing storage service is turned into a failed result, so both causes share the error path
  // below.
  auto link = storage ? storage->buildSettings().GetString("privacyLink") : Result<std::string>::Fail("no build settings");
  if (!link.ok()) {
    log().Error("SettingsManager.OpenPrivacy: no privacy link: " + link.error());
    return;
  }
  if (DeviceService* device = FindDeviceService(engine())) device->OpenUrl(link.value());
}

void RegisterSettings(TypeRegistry& r) {
  r.Register<SettingsManager>("SettingsManager")
      .Field("audioMixer", &SettingsManager::audioMixer)
      .Field("musicButton", &SettingsManager::musicButton)
      .Field("soundButton", &SettingsManager::soundButton)
      .Field("ghostButton", &SettingsManager::ghostButton)
      .Field("controlButton", &SettingsManager::controlButton)
      .Field("controlText", &SettingsManager::controlText)
      .Field("masterSlider", &SettingsManager::masterSlider)
      .Operation("SetStartButton", &SettingsManager::SetStartButton)
      .Operation("TurnOnMusic", &SettingsManager::TurnOnMusic)
      .Operation("TurnOnSound", &SettingsManager::TurnOnSound)
      .Operation("TurnOnGhost", &SettingsManager::TurnOnGhost)
      .Operation("SetControl", &SettingsManager::SetControl)
      .Operation("SetMasterVolume", &SettingsManager::SetMasterVolume)
      .Operation("SetMusicVolume", &SettingsManager::SetMusicVolume)
      .Operation("SetSoundVolume", &SettingsManager::SetSoundVolume)
      .Operation("CloseSettingsMenu", &SettingsManager::CloseSettingsMenu)
      .Operation("OpenPrivacy", &SettingsManager::OpenPrivacy);
  r.Register<ControlSetting>("ControlSetting")
      .Field("controlA", &ControlSetting::controlA)
      .Field("controlB", &ControlSetting::controlB);
}

}  // namespace orv
