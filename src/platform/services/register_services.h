// RegisterServices: adds the engine systems of the services the game calls (the device, rewarded
// videos, the games service and the in-app purchase store) and registers their component types.
// Called once by the app after the StorageService is added.
#pragma once

#include "platform/core/result.h"

namespace orv {

class Engine;

// The device and the rewarded-video service are always added. The games service and the store need the
// engine's StorageService (the data directory); without it the call fails after adding the first two.
// Reads <assets>/settings/games_service.json and <assets>/settings/store.json; when one is missing or
// bad the error is logged and returned, and that service is added with an empty catalogue.
Status RegisterServices(Engine& engine);

}  // namespace orv
