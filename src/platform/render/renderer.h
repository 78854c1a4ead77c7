// Draws triangles, rectangles and text into a window or an off-screen image, through one code path,
// so a headless run can take the same screenshot a player sees. Made by the front end (window) or by
// a headless run/test (off-screen); owns its GPU or software state, never the window.
//
// Screen coordinates are pixels, x to the right and y down from the top-left of the output.
// Every frame: BeginFrame(), any number of Draw…/FillRect calls, then EndFrame().
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/bitmap.h"
#include "platform/core/result.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace orv {

class Font;
class Texture;

// Where a rasterised mesh is drawn: the pixel its origin lands on, its turn, and how many pixels one
// mesh unit spans along each mesh axis (negative mirrors). Mesh y is up; the screen's is down.
struct MeshPlacement {
  Vec2 origin;               // pixels
  float rotationDeg = 0;     // counter-clockwise, as the world turns
  Vec2 pixelsPerUnit{1, 1};
  float basePixelsPerUnit = 1;  // the view's, so that scale 1 is rasterised exactly
};

class Renderer {
 public:
  // Software rendering into a width x height RGBA surface. Needs no display and no video subsystem.
  static Result<std::unique_ptr<Renderer>> CreateOffscreen(int width, int height);
  // Renders into `sdlWindow`, an SDL_Window* made by the front end. The window must outlive the
  // renderer. With a GPU, SDL's accelerated renderer; without one (no accelerated renderer, or a
  // software GL such as llvmpipe) the frame is composed as off-screen, in the window's framebuffer.
  // ORVALEN_RENDERER=gpu|software in the environment overrides the choice.
  static Result<std::unique_ptr<Renderer>> CreateForWindow(void* sdlWindow, bool vsync);

  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool IsOffscreen() const;
  // A window whose frames are composed in memory by our own blitter (in the window's framebuffer)
  // (no GPU, or a software GL): it draws what the off-screen frame draws.
  bool IsComposed() const;
  // Output size in pixels; for a window the drawable size, refreshed by BeginFrame.
  int Width() const;
  int Height() const;

  void BeginFrame(Color clear);
  // Vertices in pixels. `blend` off draws the colours as they are (faster in software; use it for
  // opaque runs only). The texture, when given, is uploaded on first use and kept.
  void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                     const Texture* texture = nullptr, bool blend = true);
  // Draws `mesh` as one textured quad, which the software renderer blits far faster than triangles.
  // The mesh is rasterised through `bake` once per scale step (window: exact pixel sizes up to 64 px,
  // then steps of 2^(1/8) of the scale against basePixelsPerUnit; off-screen: exact pixel sizes) into
  // an image kept while it is drawn; `modulate` then multiplies colour and alpha. Answers false,
  // drawing nothing, for a mesh too large to rasterise: draw its triangles.
  bool DrawMeshCached(const Mesh& mesh, const ColorTransform& bake, Rgba8 modulate, const MeshPlacement& placement);
  // Notes a mesh the frame is about to draw with DrawMeshCached (the same arguments); BakeNotedMeshes
  // then rasterises every noted one not yet rasterised at once, sharing the work between threads, so
  // a frame that first shows many meshes (a scene's first frame) waits for the largest, not the sum.
  void NoteMesh(const Mesh& mesh, const ColorTransform& bake, Rgba8 modulate, const MeshPlacement& placement);
  void BakeNotedMeshes();
  // Off-screen: unturned rasterised meshes drawn at their rasterised size go through our own span
  // blitter (on, the default), everything else through SDL. Off sends all through SDL, the path the
  // blitter is compared with. A window renderer always uses SDL.
  void SetOwnBlitting(bool on);
  // `pixels`: (x, y) the top-left corner.
  void FillRect(const Rect& pixels, Color color);
  // Draws one line of UTF-8 text with its top-left at `topLeft`, `sizePx` pixels high; answers the
  // size drawn. Rendered text is cached by (font, text, size, colour) for as long as it is drawn.
  Vec2 DrawText(const Font& font, std::string_view text, Vec2 topLeft, int sizePx, Color color);
  // Presents a window; finishes the queued drawing of an off-screen frame.
  void EndFrame();
  // Runs just before a window's frame is presented (none: presented at once). The window's loop holds a
  // composed frame there until its deadline, so frames reach the screen at even intervals.
  void SetBeforePresent(std::function<void()> hook);

  // The pixels of the last frame drawn (RGBA, top row first). For a window, only valid before the
  // frame is presented: use KeepNextFrame.
  Bitmap ReadPixels();
  // A window renderer copies the next frame's pixels just before presenting it (what the player saw).
  void KeepNextFrame();
  // The frame kept by KeepNextFrame; null until one was.
  const Bitmap* keptFrame() const;
  // ReadPixels written as a PNG; answers an error text, empty on success.
  std::string SavePng(const std::string& path);

  // Draw calls in the last finished frame (to SDL, or our own blits); batching keeps this low.
  int DrawCallsLastFrame() const;
  // Text renderings held in the cache now.
  int CachedTextCount() const;
  // Rasterised meshes held now, and how many were rasterised in the last finished frame.
  int CachedMeshCount() const;
  int MeshesBakedLastFrame() const;
  // Meshes the last finished frame drew through our own blitter rather than SDL.
  int OwnBlitsLastFrame() const;
  // The next frame is drawn whole, as onto a fresh frame (what a screenshot's single frame costs).
  void ForgetFrame();
  // The share of the frame's pixels our blitter drew at the last frame's end (a frame that keeps its
  // pixels is drawn again only where its blits changed): 1 drawn whole, 0 left as it was.
  double RedrawnShareLastFrame() const;

 private:
  struct Impl;
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace orv
