#include "game/ui/first_time_tutorial.h"

#include "game/ui/menu_preferences.h"
#include "platform/scene/engine.h"
#include "platform/storage/preferences.h"

namespace orv {

void FirstTimeTutorial::Start() {
  Preferences* prefs = FindPreferences(engine());
  if (!prefs || prefs->HasKey(kFirstTimeKey)) return;
  // Written before the guide shows, so it opens by itself once per installation.
  prefs->SetInt(kFirstTimeKey, 1);
  SavePreferences(engine(), "FirstTimeTutorial");
  if (quickGuide) quickGuide->ShowGuidePanel();
}

}  // namespace orv
