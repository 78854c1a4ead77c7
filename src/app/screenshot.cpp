/*
 * Works as two calls around one frame: the first asks the RenderSystem for an off-screen capture,
 * the second saves what its last renderer holds.
 */
#include "app/screenshot.h"

#include "platform/render/render_system.h"
#include "platform/scene/engine.h"

namespace orv {

Status PrepareScreenshot(Engine& engine) {
  auto* render = engine.GetSystem<RenderSystem>();
  if (!render) return Status::Fail("screenshot: the render system is not registered");
  return render->CaptureNextFrame();
}

Status TakeScreenshot(Engine& engine, const std::filesystem::path& file) {
  auto* render = engine.GetSystem<RenderSystem>();
  Renderer* drawn = render ? render->lastRenderer() : nullptr;
  // A window renderer does not count; only an off-screen one holds a capture.
  if (!drawn || !drawn->IsOffscreen()) return Status::Fail("screenshot " + file.string() + ": no frame was drawn");
  if (std::string e = drawn->SavePng(file.string()); !e.empty()) return Status::Fail("screenshot " + e);
  return Status::Ok();
}

}  // namespace orv
