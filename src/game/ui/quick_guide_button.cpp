/*
 * Swaps the main panel for the guide panel of the stored control layout and back again. Opening
 * and closing each read the layout afresh, switch the panels and then tell the menu manager, if
 * one is alive, whether its main panel is in front. The scene registration at the end also covers
 * the first-run tutorial and the rate button.
 */
#include "game/ui/quick_guide_button.h"

#include "game/ui/first_time_tutorial.h"
#include "game/ui/main_menu_manager.h"
#include "game/ui/menu_preferences.h"
#include "game/ui/rate_app.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"

namespace orv {

// The guide lies over the main panel like any other panel: the back key must close it, not quit.
void QuickGuideButton::Update() {
  // Without the isShowing test, each back press on the bare menu would run the close path and
  // report the main panel as in front again.
  if (input().GetDown(Control::Back) && isShowing()) CloseGuidePanel();
}

bool QuickGuideButton::isShowing() const {
  return (guidePanelA && guidePanelA->activeSelf()) || (guidePanelB && guidePanelB->activeSelf());
}

void QuickGuideButton::ShowGuidePanel() {
  // A stored 0 picks guidePanelA, a non-zero value guidePanelB; an empty reference is skipped, yet
  // the start panel still hides.
  const Ref<GameObject>& panel = IsControlLayoutB(engine()) ? guidePanelB : guidePanelA;
  if (panel) panel->SetActive(true);
  if (startPanel) startPanel->SetActive(false);
  if (MainMenuManager* menu = MainMenuManager::Instance.get()) menu->SetInMenu(false);
}

void QuickGuideButton::CloseGuidePanel() {
  const Ref<GameObject>& panel = IsControlLayoutB(engine()) ? guidePanelB : guidePanelA;
  if (panel) panel->SetActive(false);
  if (startPanel) startPanel->SetActive(true);
  if (MainMenuManager* menu = MainMenuManager::Instance.get()) menu->SetInMenu(true);
}

void RegisterQuickGuide(TypeRegistry& r) {
  r.Register<QuickGuideButton>("QuickGuideButton")
      .Field("guidePanelA", &QuickGuideButton::guidePanelA)
      .Field("guidePanelB", &QuickGuideButton::guidePanelB)
      .Field("startPanel", &QuickGuideButton::startPanel)
      .Operation("ShowGuidePanel", &QuickGuideButton::ShowGuidePanel)
      .Operation("CloseGuidePanel", &QuickGuideButton::CloseGuidePanel);
  r.Register<FirstTimeTutorial>("FirstTimeTutorial").Field("quickGuide", &FirstTimeTutorial::quickGuide);
  r.Register<RateApp>("RateApp")
      .Field("ANDROID_RATE_URL", &RateApp::ANDROID_RATE_URL)
      .Field("thanks", &RateApp::thanks)
      .Field("thanksSeconds", &RateApp::thanksSeconds)
      .Operation("RateAppButton", &RateApp::RateAppButton);
}

}  // namespace orv
