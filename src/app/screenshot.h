// Headless screenshots (`--screenshot FILE --at FRAME`). The renderer draws into an off-screen
// surface once it exists; until then every request answers "not available yet".
#pragma once

#include <filesystem>

#include "platform/core/result.h"

namespace orv {

class Engine;

// Writes the frame just drawn as a PNG.
Status TakeScreenshot(Engine& engine, const std::filesystem::path& file);

}  // namespace orv
