#include "app/register_all_types.h"

#include "app/demo_components.h"
#include "platform/scene/engine.h"

namespace orv {

void RegisterAllTypes(Engine& engine) {
  TypeRegistry& registry = engine.registry();
  // Camera is registered by the Engine itself. Modules add their line here as they land, engine
  // modules first (physics, animation, render, ui, audio, services), then the game's subsystems.
  RegisterDemoTypes(registry);
}

}  // namespace orv
