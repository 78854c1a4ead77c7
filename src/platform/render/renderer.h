// Draws triangles, rectangles and text into a window or an off-screen image, through one code path,
// so a headless run can take the same screenshot a player sees. Made by the front end (window) or by
// a headless run/test (off-screen); owns its GPU or software state, never the window.
//
// Screen coordinates are pixels, x to the right and y down from the top-left of the output.
// Every frame: BeginFrame(), any number of Draw…/FillRect calls, then EndFrame().
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/image.h"
#include "platform/render/load_result.h"
#include "platform/render/mesh.h"

namespace orv {

class Font;
class Texture;

class Renderer {
 public:
  // Software rendering into a width x height RGBA surface. Needs no display and no video subsystem.
  static LoadResult<std::unique_ptr<Renderer>> CreateOffscreen(int width, int height);
  // Renders into `sdlWindow`, an SDL_Window* made by the front end. The window must outlive the
  // renderer. Falls back to the software renderer when no accelerated one can be made.
  static LoadResult<std::unique_ptr<Renderer>> CreateForWindow(void* sdlWindow, bool vsync);

  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool IsOffscreen() const;
  // Output size in pixels; for a window the drawable size, refreshed by BeginFrame.
  int Width() const;
  int Height() const;

  void BeginFrame(Color clear);
  // Vertices in pixels. `blend` off draws the colours as they are (faster in software; use it for
  // opaque runs only). The texture, when given, is uploaded on first use and kept.
  void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                     const Texture* texture = nullptr, bool blend = true);
  // `pixels`: (x, y) the top-left corner.
  void FillRect(const Rect& pixels, Color color);
  // Draws one line of UTF-8 text with its top-left at `topLeft`, `sizePx` pixels high; answers the
  // size drawn. Rendered text is cached by (font, text, size, colour) for as long as it is drawn.
  Vec2 DrawText(const Font& font, std::string_view text, Vec2 topLeft, int sizePx, Color color);
  // Presents a window; finishes the queued drawing of an off-screen frame.
  void EndFrame();

  // The pixels of the last frame drawn (RGBA, top row first).
  Image ReadPixels();
  // ReadPixels written as a PNG; answers an error text, empty on success.
  std::string SavePng(const std::string& path);

  // Calls that reached SDL in the last finished frame; batching keeps this low.
  int DrawCallsLastFrame() const;
  // Text renderings held in the cache now.
  int CachedTextCount() const;

 private:
  struct Impl;
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace orv
