/*
 * Sets up the services in the order of what they need: the two that do without storage first, then
 * the two built on the StorageService's files. One Status gathers the outcome. A catalogue that
 * fails to load marks it failed but does not stop the call, so the systems behind it are still
 * added.
 */
#include "platform/services/register_services.h"

#include "platform/scene/engine.h"
#include "platform/services/device_service.h"
#include "platform/services/games_service_screen.h"
#include "platform/services/games_service_system.h"
#include "platform/services/rewarded_video_system.h"
#include "platform/services/store_system.h"
#include "platform/storage/storage_service.h"

namespace orv {

namespace {

// The store's catalogue, or an empty one (every initialisation then fails with NoProductsAvailable).
StoreCatalogue LoadStoreCatalogue(Engine& engine, Status& result) {
  auto catalogue = StoreCatalogue::Load(engine.assets().root() / StoreCatalogue::SettingsFile);
  if (catalogue) return std::move(catalogue).value();
  engine.log().Error("Store: " + catalogue.error());
  // Keeps the first failure: when the games catalogue has already failed, the store's error is
  // logged but the returned Status still carries the games one.
  if (result) result = Status::Fail(catalogue.error());
  return {};
}

}  // namespace

Status RegisterServices(Engine& engine) {
  AddDeviceService(engine);
  // Videos keep nothing between runs, so they need no data folder.
  AddRewardedVideoService(engine);
  // When a games service is already there the call ends here with Ok, so a repeated call reads no
  // catalogue again and builds no second store.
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
  AddLocalGamesService(engine, std::move(service));
  StoreCatalogue products = LoadStoreCatalogue(engine, result);
  AddLocalStoreService(engine, std::make_unique<LocalStoreService>(storage->files(), std::move(products), &engine.log()));
  return result;
}

}  // namespace orv
