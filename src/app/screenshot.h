// Headless screenshots (`--screenshot FILE --at FRAME`): the RenderSystem draws the chosen frame into an
// off-screen renderer of the engine's screen size (1920x1080 unless `--size` says otherwise), in
// step 6 of that frame as a window would, and the picture is saved as a PNG once the frame is over.
#pragma once

#include <filesystem>

#include "platform/core/result.h"

namespace orv {

class Engine;

// Before the frame: asks the RenderSystem to draw the coming frame off-screen.
Status PrepareScreenshot(Engine& engine);
// After that frame: writes what it drew as a PNG at `file`.
Status TakeScreenshot(Engine& engine, const std::filesystem::path& file);

}  // namespace orv
