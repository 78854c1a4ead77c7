/*
 * Connects the local games service to the engine and changes its settings by name.
 * AddLocalGamesService gives the service a presenter that builds its screens, then hands it to a
 * system together with the hook that takes the controls. ConfigureGamesService checks a value
 * before storing it in the service's settings.
 */
#include "platform/services/games_service_system.h"

#include <string>

#include "platform/core/number_text.h"
#include "platform/scene/engine.h"
#include "platform/services/games_service_screen.h"

namespace orv {

GamesServiceSystem& AddLocalGamesService(Engine& engine, std::unique_ptr<LocalGamesService> service) {
  // Taken before the move below empties `service`. Moving the unique_ptr does not move the object,
  // so the pointer held by the presenter stays good while the system owns it.
  LocalGamesService* s = service.get();
  s->SetScreenPresenter([&engine, s](GamesScreen screen) { OpenGamesServiceScreen(engine, *s, screen); });
  return engine.AddSystem(
      std::make_unique<GamesServiceSystem>(std::move(service), [&engine] { GamesServiceScreen::TakeControls(engine); }));
}

Status ConfigureGamesService(GamesServiceSystem& system, std::string_view setting, std::string_view value) {
  LocalGamesService* local = system.local();
  if (!local) return Status::Fail("service games: the games service is not the local one");
  LocalGamesSettings& s = local->settings();
  const std::string what = "service games " + std::string(setting);
  if (setting == "signin") {
    if (value != "ok" && value != "fail") return Status::Fail(what + ": expected ok or fail");
    s.isSignInFailing = value == "fail";
    return Status::Ok();
  }
  if (setting == "delay") return SetDelayFrames(what, value, 600, s.delayFrames);
  if (setting == "offline") {
    if (!value.empty() && value != "true" && value != "false") return Status::Fail(what + ": expected true or false");
    // Both an empty value and "true" switch offline on.
    s.isOffline = value != "false";
    return Status::Ok();
  }
  return Status::Fail("service games: unknown setting \"" + std::string(setting) + "\" (signin, delay, offline)");
}

}  // namespace orv
