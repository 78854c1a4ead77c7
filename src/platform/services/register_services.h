// RegisterServices: adds the engine systems of the services the game calls (the device and the games service)
// and registers their component types. Called once by the app after the StorageService is added.
#pragma once

#include "platform/core/result.h"

namespace orv {

class Engine;

// Needs the engine's StorageService (the data directory). Reads <assets>/settings/games_service.json;
// when that file is missing or bad the error is logged and returned, and the games service is added
// with no achievements or leaderboards (sign-in and saved games still work).
Status RegisterServices(Engine& engine);

}  // namespace orv
