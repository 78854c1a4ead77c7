// GamesServiceSystem: the engine system that holds the games service and delivers its completions at
// the end of every frame, between frames. Game code reaches the service with
// engine().GetSystem<GamesServiceSystem>()->service(). Added by RegisterServices; owned by the Engine.
#pragma once

#include <memory>
#include <string_view>

#include "platform/core/result.h"
#include "platform/scene/engine_system.h"
#include "platform/services/local_games_service.h"

namespace orv {

class Engine;

class GamesServiceSystem : public EngineSystem {
 public:
  // Wires the service's screens to overlays built in `engine`.
  GamesServiceSystem(Engine& engine, std::unique_ptr<LocalGamesService> service);

  GamesService& service() { return *service_; }
  LocalGamesService& local() { return *service_; }

  void OnBeforeUpdate() override;
  void OnEndOfFrame() override { service_->DeliverDue(); }

 private:
  Engine& engine_;
  std::unique_ptr<LocalGamesService> service_;
};

// Changes how the local service behaves, as `service games <setting> [value]` of a scenario and the
// command line's --offline do:
//   signin ok|fail       whether sign-in attempts succeed (from the next attempt's completion on)
//   delay N              frames between a request and its completion, 0 to 600 (for requests from now on)
//   offline [true|false] every request fails as unreachable; no value means true
// Fails, changing nothing, on an unknown setting or a bad value, with a message saying which.
Status ConfigureGamesService(GamesServiceSystem& system, std::string_view setting, std::string_view value = {});

}  // namespace orv
