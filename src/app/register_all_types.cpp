#include "app/register_all_types.h"

#include "app/demo_components.h"
#include "game/registry/register_game.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_system.h"
#include "platform/scene/engine.h"
#include "platform/services/games_service_screen.h"
#include "platform/services/rewarded_video_screen.h"
#include "platform/ui/ui_system.h"

namespace orv {

void RegisterAllTypes(Engine& engine) {
  TypeRegistry& registry = engine.registry();
  // Engine modules first (each adds its system and registers its types), then the game's subsystems.
  // Camera is registered by the Engine itself.
  RegisterPhysics(registry);
  AddPhysics(engine);
  RegisterAnimation(engine);
  RegisterUI(engine);
  RegisterRender(engine);  // after animation and UI: it binds animated colours and draws the canvases
  RegisterAudio(engine);
  // The services' own screens are templates too (validate builds them); the services add them again
  // harmlessly when they start.
  RegisterGamesServiceScreen(registry);
  RegisterRewardedVideoScreen(registry);
  RegisterGame(registry);
  RegisterDemoTypes(registry);
}

}  // namespace orv
