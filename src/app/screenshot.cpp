#include "app/screenshot.h"

namespace orv {

Status TakeScreenshot(Engine& engine, const std::filesystem::path& file) {
  // Filled in when the renderer lands: draw the current frame off-screen and save it to `file`.
  return Status::Fail("screenshot " + file.string() + ": not available yet (the renderer is not built)");
}

}  // namespace orv
