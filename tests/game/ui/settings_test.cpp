// The settings overlay over the real scenes: the switches on the mixer and in the preferences, the
// volume controls' cut to silence, the control layout in the next level, closing over the menu and over
// a paused level, and everything surviving a restart.
#include <gtest/gtest.h>

#include "game/ui/control_setting.h"
#include "game/ui/settings_manager.h"
#include "menu_fixture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace orv::test {
namespace {

class Settings : public MenuTest {
 protected:
  // Through the start scene, as the game goes, with the first-run guide already seen.
  SettingsManager* OpenSettings() {
    prefs().SetInt("FirstTime", 1);
    StartGame();
    Frames(1);
    Menu()->OpenSettings();
    Frames(2);
    return engine_->FindObjectOfType<SettingsManager>();
  }
  Toggle* ToggleOn(const char* name) { return engine_->Find(name)->GetComponent<Toggle>(); }
  std::string ControlLabel() { return engine_->Find("ControlText")->GetComponent<Text>()->text; }
};

TEST_F(Settings, AFreshInstallShowsEverythingOnAndTheFirstLayout) {
  StartGame();
  prefs().SetInt("FirstTime", 1);
  Menu()->OpenSettings();
  Frames(2);
  ASSERT_NE(engine_->FindObjectOfType<SettingsManager>(), nullptr);
  EXPECT_TRUE(ToggleOn("MusicButton")->isOn);
  EXPECT_TRUE(ToggleOn("SoundButton")->isOn);
  EXPECT_TRUE(ToggleOn("ControlButton")->isOn);
  EXPECT_EQ(ControlLabel(), "JUMP | ACTION");
}

TEST_F(Settings, SwitchesActAtOnceAndSurviveARestart) {
  OpenSettings();
  ToggleOn("MusicButton")->Click();
  EXPECT_EQ(Volume("music_volume"), -80);
  EXPECT_EQ(Volume("sound_volume"), 0);
  ToggleOn("ControlButton")->Click();
  EXPECT_EQ(ControlLabel(), "ACTION | JUMP");

  Restart();
  EXPECT_EQ(prefs().GetInt("MusicSetting", -1), 0);
  EXPECT_EQ(prefs().GetInt("SoundSetting", -1), 1);
  EXPECT_EQ(prefs().GetInt("ControlSetting", -1), 1);
  StartGame();
  EXPECT_EQ(Volume("music_volume"), -80);
  EXPECT_EQ(Volume("sound_volume"), 0);
  Menu()->OpenSettings();
  Frames(2);
  EXPECT_FALSE(ToggleOn("MusicButton")->isOn);
  EXPECT_TRUE(ToggleOn("SoundButton")->isOn);
  EXPECT_FALSE(ToggleOn("ControlButton")->isOn);
  EXPECT_EQ(ControlLabel(), "ACTION | JUMP");
  // Back on: full level again, and stored.
  ToggleOn("MusicButton")->Click();
  EXPECT_EQ(Volume("music_volume"), 0);
  Restart();
  EXPECT_EQ(prefs().GetInt("MusicSetting", -1), 1);
}

TEST_F(Settings, VolumeControlsCutToSilenceFromMinusFortyExceptTheMaster) {
  SettingsManager* settings = OpenSettings();
  struct Case {
    void (SettingsManager::*set)(float);
    const char* parameter;
    float given, applied;
  } cases[] = {
      {&SettingsManager::SetMusicVolume, "music_volume", -40, -80},
      {&SettingsManager::SetMusicVolume, "music_volume", -39.5f, -39.5f},
      {&SettingsManager::SetMusicVolume, "music_volume", -70, -80},
      {&SettingsManager::SetSoundVolume, "sound_volume", -40, -80},
      {&SettingsManager::SetSoundVolume, "sound_volume", -10, -10},
      {&SettingsManager::SetMasterVolume, "master_volume", -60, -60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.parameter << " " << c.given);
    (settings->*c.set)(c.given);
    EXPECT_FLOAT_EQ(Volume(c.parameter), c.applied);
  }
  // Volumes are not choices kept between runs.
  Restart();
  EXPECT_FALSE(prefs().HasKey("master_volume"));
  EXPECT_EQ(prefs().GetInt("MusicSetting", 1), 1);
}

// The volume control shows the master volume the mixer plays at when the overlay opens, and moving it
// sets that volume.
TEST_F(Settings, TheVolumeControlShowsAndSetsTheMasterVolume) {
  SettingsManager* settings = OpenSettings();
  auto* slider = engine_->Find("VolumeSlider")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->value, 0);
  slider->SetValue(-20);
  EXPECT_FLOAT_EQ(Volume("master_volume"), -20);
  settings->CloseSettingsMenu();
  Frames(2);
  Menu()->OpenSettings();
  Frames(2);
  slider = engine_->Find("VolumeSlider")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->value, -20);
  EXPECT_FLOAT_EQ(engine_->Find("VolumeFill")->GetComponent<RectTransform>()->anchorMax.x, 0.5f);
  EXPECT_FLOAT_EQ(Volume("master_volume"), -20);  // showing it changed nothing
}

TEST_F(Settings, TheNextLevelShowsTheButtonsOfTheStoredLayout) {
  for (int layout : {0, 1}) {
    SCOPED_TRACE(layout);
    prefs().SetInt("ControlSetting", layout);
    engine_->sceneManager().LoadScene("forest");
    Frames(2);
    EXPECT_EQ(Active("ControlA"), layout == 0);
    EXPECT_EQ(Active("ControlB"), layout == 1);
    // Both groups hold both buttons, each in its own order.
    GameObject* group = engine_->Find(layout == 0 ? "ControlA" : "ControlB");
    ASSERT_NE(group, nullptr);
    const auto& children = group->transform().children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->gameObject().name(), layout == 0 ? "JumpButton" : "ActionButton");
  }
}

TEST_F(Settings, CloseAndTheBackKeyReturnToTheMenu) {
  for (bool useBack : {false, true}) {
    SCOPED_TRACE(useBack ? "back key" : "close button");
    SettingsManager* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    if (useBack)
      Back();
    else
      settings->CloseSettingsMenu();
    Frames(1);
    EXPECT_FALSE(engine_->sceneManager().IsLoaded("Settings"));
    EXPECT_TRUE(Active("MainPanel"));
    EXPECT_TRUE(Menu()->isInMenu());
    EXPECT_FALSE(device().isQuitRequested);
    Restart();
  }
}

TEST_F(Settings, OverAPausedLevelTheBackKeyClosesThemAndStartsTheResumeCountdown) {
  for (bool useBack : {true, false}) {
    SCOPED_TRACE(useBack ? "back key" : "close button");
    engine_->sceneManager().LoadScene("forest");
    Frames(2);
    ASSERT_EQ(MainMenuManager::Instance.get(), nullptr);
    ASSERT_TRUE(engine_->sceneManager().LoadNow("Pause", LoadSceneMode::Additive).ok());
    ASSERT_TRUE(engine_->sceneManager().LoadNow("Settings", LoadSceneMode::Additive).ok());
    Frames(1);
    if (useBack)
      Back();
    else
      engine_->FindObjectOfType<SettingsManager>()->CloseSettingsMenu();
    Frames(1);
    EXPECT_FALSE(engine_->sceneManager().IsLoaded("Settings"));
    EXPECT_TRUE(engine_->sceneManager().IsLoaded("Pause"));  // the overlay remains, counting down or not
    EXPECT_TRUE(engine_->sceneManager().IsLoaded("forest"));
    EXPECT_EQ(engine_->time().timeScale, 0);
    // The back key is the pause overlay's too: its countdown runs (the buttons hide, the seconds show);
    // the close button only returns to the buttons.
    EXPECT_EQ(Active("ButtonsPanel"), !useBack);
    EXPECT_EQ(Active("CountdownText"), useBack);
  }
}

}  // namespace
}  // namespace orv::test
