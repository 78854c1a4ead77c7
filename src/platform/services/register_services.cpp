#include "platform/services/register_services.h"

#include "platform/scene/engine.h"
#include "platform/services/device_service.h"
#include "platform/services/games_service_screen.h"
#include "platform/services/games_service_system.h"
#include "platform/storage/storage_service.h"

namespace orv {

Status RegisterServices(Engine& engine) {
  AddDeviceService(engine);
  if (engine.GetSystem<GamesServiceSystem>()) return Status::Ok();
  auto* storage = engine.GetSystem<StorageService>();
  if (!storage) return Status::Fail("RegisterServices: the StorageService must be added first");
  RegisterGamesServiceScreen(engine.registry());
  auto catalogue = GamesCatalogue::Load(engine.assets().root() / GamesCatalogue::SettingsFile);
  Status result = Status::Ok();
  if (!catalogue) {
    engine.log().Error("Games service: " + catalogue.error());
    result = Status::Fail(catalogue.error());
  }
  auto service = std::make_unique<LocalGamesService>(storage->files(), catalogue ? std::move(catalogue).value() : GamesCatalogue{},
                                                     &engine.log());
  engine.AddSystem(std::make_unique<GamesServiceSystem>(engine, std::move(service)));
  return result;
}

}  // namespace orv
