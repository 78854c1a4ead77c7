// GamesServiceSystem: the engine system that holds the games service (ServiceSystem). Game code reaches
// the service with engine().GetSystem<GamesServiceSystem>()->service(). Added by RegisterServices.
#pragma once

#include <memory>
#include <string_view>

#include "platform/core/result.h"
#include "platform/services/local_games_service.h"
#include "platform/services/service_system.h"

namespace orv {

class Engine;

using GamesServiceSystem = ServiceSystem<GamesService, LocalGamesService>;

// Adds the system holding `service`, whose screens open as overlays built in `engine`.
GamesServiceSystem& AddLocalGamesService(Engine& engine, std::unique_ptr<LocalGamesService> service);

// Changes how the local service behaves, as `service games <setting> [value]` of a scenario and the
// command line's --offline do:
//   signin ok|fail       whether sign-in attempts succeed (from the next attempt's completion on)
//   delay N              frames between a request and its completion, 0 to 600 (for requests from now on)
//   offline [true|false] every request fails as unreachable; no value means true
// Fails, changing nothing, on an unknown setting or a bad value, with a message saying which, and when
// the service is not the local one.
Status ConfigureGamesService(GamesServiceSystem& system, std::string_view setting, std::string_view value = {});

}  // namespace orv
