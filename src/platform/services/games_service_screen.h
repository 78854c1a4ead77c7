// GamesServiceScreen: the local games service's own achievements and leaderboards screens, an overlay
// over everything else (canvas sortOrder 1000) built from the templates "Prefabs/Services/
// GamesServiceScreen" (the panel, its title, the rows' place, the close button) and
// "Prefabs/Services/GamesServiceRow" (one identifier). The component sits on the overlay's root; its
// close button or the back key removes the overlay, and while it shows it takes the game's controls
// (the game under it hears no back, jump or action). Built by OpenGamesServiceScreen.
#pragma once

#include "platform/scene/asset_cache.h"
#include "platform/scene/component.h"
#include "platform/scene/prefab.h"
#include "platform/services/local_games_service.h"

namespace orv {

class Engine;
class GameObject;
class Text;
class TypeRegistry;

class GamesServiceScreen : public Component {
 public:
  static constexpr const char* Template = "Prefabs/Services/GamesServiceScreen";
  static constexpr const char* AchievementsName = "AchievementsScreen";
  static constexpr const char* LeaderboardsName = "LeaderboardsScreen";
  static constexpr const char* CloseButtonName = "GamesServiceCloseButton";

  // Set in the template.
  Ref<Text> title;
  Ref<GameObject> rows;             // the rows are hung here, one under the other
  Asset<Prefab> rowTemplate;        // holds the Texts "Name" and "State"; its height spaces the rows

  // Removes the overlay at the end of this frame.
  void Close();
  void Awake() override;

  // Before every frame's Update (GamesServiceSystem): while a screen is open it takes the frame's
  // presses, so nothing under it hears them; the back key closes it. True when one was open.
  static bool TakeControls(Engine& engine);
};

// Builds the screen over the active scene, replacing one already open, and answers its root object;
// null when its templates do not build (logged). Rows are named after the identifiers and show
// "Unlocked", "Locked", "x of y steps", "Best: n" or "No score yet" in "State".
GameObject* OpenGamesServiceScreen(Engine& engine, const LocalGamesService& service, GamesScreen screen);

void RegisterGamesServiceScreen(TypeRegistry& registry);

}  // namespace orv
