// GamesServiceScreen: the local games service's own achievements and leaderboards screens, an overlay
// built from our UI parts over everything else (canvas sortOrder 1000). The component sits on the
// overlay's root; its close button or the back key removes the overlay, and while it shows it takes
// the game's controls (the game under it hears no back, jump or action). Built by OpenGamesServiceScreen.
#pragma once

#include "platform/scene/component.h"
#include "platform/services/local_games_service.h"

namespace orv {

class Engine;
class GameObject;
class TypeRegistry;

class GamesServiceScreen : public Component {
 public:
  static constexpr int SortOrder = 1000;
  static constexpr const char* AchievementsName = "AchievementsScreen";
  static constexpr const char* LeaderboardsName = "LeaderboardsScreen";
  static constexpr const char* CloseButtonName = "GamesServiceCloseButton";

  // Removes the overlay at the end of this frame.
  void Close();

  // Before every frame's Update (GamesServiceSystem): while a screen is open it takes the frame's
  // presses, so nothing under it hears them; the back key closes it. True when one was open.
  static bool TakeControls(Engine& engine);
};

// Builds the screen over the active scene, replacing one already open, and answers its root object.
// Rows are named after the identifiers and hold the Texts "Name" and "State":
// "Unlocked", "Locked", "x of y steps", "Best: n", "No score yet".
GameObject& OpenGamesServiceScreen(Engine& engine, const LocalGamesService& service, GamesScreen screen);

void RegisterGamesServiceScreen(TypeRegistry& registry);

}  // namespace orv
