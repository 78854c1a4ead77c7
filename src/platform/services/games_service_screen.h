// GamesServiceScreen: the local games service's own achievements and leaderboards screens, an overlay
// built from our UI parts over everything else (canvas sortOrder 1000). The component sits on the
// overlay's root; its close button or the back key removes the overlay. Built by OpenGamesServiceScreen.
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
  void Update() override;
};

// Builds the screen over the active scene, replacing one already open, and answers its root object.
// Rows are named after the identifiers and hold the Texts "Name" and "State":
// "Unlocked", "Locked", "x of y steps", "Best: n", "No score yet".
GameObject& OpenGamesServiceScreen(Engine& engine, const LocalGamesService& service, GamesScreen screen);

void RegisterGamesServiceScreen(TypeRegistry& registry);

}  // namespace orv
