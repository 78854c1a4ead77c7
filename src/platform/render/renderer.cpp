#include "platform/render/renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/renderer_impl.h"
#include "platform/render/texture.h"

namespace orv {

namespace {

SDL_Color ToSdl(Color c) {
  const Rgba8 b = Rgba8::From(c);
  return {b.r, b.g, b.b, b.a};
}

// A text rendering (straight alpha) premultiplied, as our blitter takes images; clear where it
// cannot be read.
PremulImage PremultipliedText(SDL_Surface* rendered) {
  const int w = rendered->w, h = rendered->h;
  std::vector<std::uint32_t> premultiplied(static_cast<size_t>(w) * h, 0u);
  SDL_Surface* argb = rendered->format->format == kSurfaceFormat ? rendered
                                                                  : SDL_ConvertSurfaceFormat(rendered, kSurfaceFormat, 0);
  if (argb && SDL_LockSurface(argb) == 0) {
    for (int y = 0; y < h; ++y) {
      const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                              static_cast<size_t>(y) * argb->pitch);
      std::uint32_t* out = premultiplied.data() + static_cast<size_t>(y) * w;
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = in[x], a = p >> 24;
        auto times = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        out[x] = a << 24 | times((p >> 16) & 255) << 16 | times((p >> 8) & 255) << 8 | times(p & 255);
      }
    }
    SDL_UnlockSurface(argb);
  }
  if (argb && argb != rendered) SDL_FreeSurface(argb);
  return PremulImage::FromPremultiplied(premultiplied.data(), w, w, h);
}

}  // namespace

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord), "Vertex must match SDL_Vertex");

SDL_Texture* Renderer::Impl::Upload(const Texture& tex) {
  auto it = textures.find(tex.Serial());
  if (it != textures.end()) return it->second;
  const Bitmap& img = tex.Pixels();
  SDL_Texture* t = SDL_CreateTexture(renderer, kSurfaceFormat, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  if (!t) return nullptr;
  std::vector<std::uint8_t> native(img.rgba.size());
  SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4, kSurfaceFormat,
                    native.data(), img.width * 4);
  SDL_UpdateTexture(t, nullptr, native.data(), img.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  textures.emplace(tex.Serial(), t);
  return t;
}
Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

Result<std::unique_ptr<Renderer>> Renderer::CreateOffscreen(int width, int height) {
  using R = Result<std::unique_ptr<Renderer>>;
  if (width <= 0 || height <= 0)
    return R::Fail("off-screen renderer: size must be positive, got " + std::to_string(width) + "x" +
                   std::to_string(height));
  auto impl = std::make_unique<Impl>();
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kOutputFormat);
  if (!impl->surface) return R::Fail(std::string("off-screen renderer: ") + SDL_GetError());
  impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
  if (!impl->renderer) return R::Fail(std::string("off-screen renderer: ") + SDL_GetError());
  impl->width = width;
  impl->height = height;
  impl->isOffscreen = true;
  impl->isSoftware = true;
  return R::Ok(std::unique_ptr<Renderer>(new Renderer(std::move(impl))));
}

namespace {

// How a window is drawn. A real GPU draws SDL's textures far faster than we could; a software GL
// (Mesa's llvmpipe and its kin, what a machine without a GPU gets) spends most of a core in the driver
// for each frame and keeps its worker threads busy, so then the frame is composed in memory with our
// own blitter, as the off-screen frame is, straight into the window's framebuffer (SDL's window
// surface), which goes to the window system with no GL and no copy of our own.
// ORVALEN_RENDERER=gpu (SDL's renderers, as before) or =software overrides the choice.
enum class WindowPath { Auto, Gpu, Software };

WindowPath PathFromEnvironment() {
  const char* v = std::getenv("ORVALEN_RENDERER");
  if (!v) return WindowPath::Auto;
  if (std::strcmp(v, "gpu") == 0) return WindowPath::Gpu;
  if (std::strcmp(v, "software") == 0) return WindowPath::Software;
  return WindowPath::Auto;
}

// True when the machine plainly has no GPU for a GL driver to use (Linux: no DRM device and no NVIDIA
// one), or software GL is asked for: then the GL probe below, which loads the driver and makes a GL
// context (a third of the start-up time with llvmpipe), is skipped.
bool HasNoGpu() {
  if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && std::strcmp(soft, "1") == 0) return true;
#if defined(__linux__)
  std::error_code ec;
  for (const char* device : {"/dev/dri", "/dev/nvidia0"})
    if (std::filesystem::exists(device, ec)) return false;
  return true;
#else
  return false;
#endif
}

// True when `r` draws through the CPU: SDL's software renderer, or an OpenGL one whose driver is a
// software rasteriser.
bool IsSoftwareRenderer(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  // The renderer's GL context is current once it is made.
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader", "lavapipe"})
    if (std::strstr(name, soft)) return true;
  return false;
}

}  // namespace

Result<std::unique_ptr<Renderer>> Renderer::CreateForWindow(void* sdlWindow, bool vsync) {
  using R = Result<std::unique_ptr<Renderer>>;
  if (!sdlWindow) return R::Fail("window renderer: no window given");
  auto* window = static_cast<SDL_Window*>(sdlWindow);
  auto impl = std::make_unique<Impl>();
  const WindowPath path = PathFromEnvironment();
  if (path == WindowPath::Gpu || (path == WindowPath::Auto && !HasNoGpu())) {
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    impl->renderer = SDL_CreateRenderer(window, -1, flags);
    if (impl->renderer && path == WindowPath::Auto && IsSoftwareRenderer(impl->renderer)) {
      SDL_DestroyRenderer(impl->renderer);
      impl->renderer = nullptr;
    }
    // Asked for SDL's renderers: its software one when no accelerated one can be made.
    if (!impl->renderer && path == WindowPath::Gpu) impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!impl->renderer) {
    // The frame goes to the window's framebuffer, which SDL hands to the window system (X11 shared
    // memory); without the hint SDL would put a GL texture behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    impl->window = window;
    impl->isSoftware = true;
    impl->RefreshSize();
    if (!impl->surface) return R::Fail(std::string("window renderer: ") + SDL_GetError());
    return R::Ok(std::unique_ptr<Renderer>(new Renderer(std::move(impl))));
  }
  SDL_RendererInfo info;
  impl->isSoftware = SDL_GetRendererInfo(impl->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  impl->RefreshSize();
  return R::Ok(std::unique_ptr<Renderer>(new Renderer(std::move(impl))));
}

bool Renderer::Impl::Compose(SDL_Surface* ws) {
  queue = BlitQueue();
  for (auto& [k, t] : textures) SDL_DestroyTexture(t);
  textures.clear();
  for (auto& [k, e] : texts) e.Release();
  texts.clear();
  for (auto& [k, e] : meshes) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  renderer = nullptr;
  windowSurface = ws;
  windowPixels = ws->pixels;
  width = ws->w;
  height = ws->h;
  // Our blitter writes XRGB8888 rows; a framebuffer in that format is drawn into directly.
  isDirect = ws->format->format == kOutputFormat;
  surface = isDirect ? SDL_CreateRGBSurfaceWithFormatFrom(ws->pixels, ws->w, ws->h, 32, ws->pitch, kOutputFormat)
                     : SDL_CreateRGBSurfaceWithFormat(0, ws->w, ws->h, 32, kOutputFormat);
  if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    if (surface) SDL_FreeSurface(surface);
    surface = nullptr;
    return false;
  }
  return true;
}

bool Renderer::IsOffscreen() const { return impl_->isOffscreen; }
bool Renderer::IsComposed() const { return impl_->window != nullptr; }
// A window's drawable size changes under us (resizes, fullscreen): ask SDL each time.
int Renderer::Width() const {
  impl_->RefreshSize();
  return impl_->width;
}
int Renderer::Height() const {
  impl_->RefreshSize();
  return impl_->height;
}
void Renderer::SetOwnBlitting(bool on) {
  impl_->SdlDraws();
  impl_->isOwnBlitting = on;
}
int Renderer::DrawCallsLastFrame() const { return impl_->drawCallsLastFrame; }
int Renderer::CachedTextCount() const { return static_cast<int>(impl_->texts.size()); }
int Renderer::CachedMeshCount() const { return static_cast<int>(impl_->meshes.size()); }
int Renderer::MeshesBakedLastFrame() const { return impl_->bakedLastFrame; }
int Renderer::OwnBlitsLastFrame() const { return impl_->ownBlitsLastFrame; }
double Renderer::RedrawnShareLastFrame() const { return impl_->redrawnLastFrame; }
void Renderer::ForgetFrame() { impl_->queue.ForgetFrame(); }

void Renderer::BeginFrame(Color clear) {
  impl_->RefreshSize();
  impl_->drawCalls = 0;
  impl_->baked = 0;
  impl_->ownBlits = 0;
  const SDL_Color c = ToSdl(clear);
  if (impl_->surface && impl_->isOwnBlitting) {
    impl_->FlushOwn();
    impl_->queue.Clear({c.r, c.g, c.b, c.a});
    return;
  }
  impl_->SdlDraws();
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(impl_->renderer);
}

void Renderer::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const Texture* texture,
                             bool blend) {
  if (vertices.empty() || indices.empty()) return;
  impl_->SdlDraws();
  if (impl_->isSoftware) {
    impl_->roundedVerts.assign(vertices.begin(), vertices.end());
    for (Vertex& v : impl_->roundedVerts) {
      v.position.x += kSoftwareRounding;
      v.position.y += kSoftwareRounding;
    }
    vertices = impl_->roundedVerts;
  }
  SDL_Texture* t = nullptr;
  if (texture) {
    t = impl_->Upload(*texture);
    if (!t) return;
    SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  } else {
    SDL_SetRenderDrawBlendMode(impl_->renderer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  }
  SDL_RenderGeometry(impl_->renderer, t, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                     static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
  ++impl_->drawCalls;
}

void Renderer::FillRect(const Rect& pixels, Color color) {
  const SDL_Color c = ToSdl(color);
  if (impl_->surface && impl_->isOwnBlitting) {
    // The pixels SDL's software renderer fills: corners truncated, at least one pixel each way.
    impl_->queue.Fill(static_cast<int>(pixels.x), static_cast<int>(pixels.y),
                      std::max(static_cast<int>(pixels.width), 1), std::max(static_cast<int>(pixels.height), 1),
                      {c.r, c.g, c.b, c.a});
    ++impl_->drawCalls;
    ++impl_->ownBlits;
    return;
  }
  impl_->SdlDraws();
  SDL_SetRenderDrawBlendMode(impl_->renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
  const SDL_FRect r{pixels.x, pixels.y, pixels.width, pixels.height};
  SDL_RenderFillRectF(impl_->renderer, &r);
  ++impl_->drawCalls;
}

Vec2 Renderer::DrawText(const Font& font, std::string_view text, Vec2 topLeft, int sizePx, Color color) {
  if (text.empty()) return {};
  const SDL_Color c = ToSdl(color);
  std::string& key = impl_->textKey;
  key.clear();
  key.append(font.Path()).push_back('\n');
  key.append(std::to_string(sizePx)).push_back('\n');
  key.append(reinterpret_cast<const char*>(&c), sizeof c).push_back('\n');
  key.append(text);
  // A frame in memory draws text with our own blitter, queued with the rest, so a frame with text is
  // still drawn band by band in one go (and blended at our blitter's speed, not SDL's).
  const bool own = impl_->surface && impl_->isOwnBlitting;
  auto it = impl_->texts.find(key);
  if (it == impl_->texts.end()) {
    TTF_Font* f = FontAccess::AtSize(font, sizePx);
    if (!f) return {};
    const std::string s(text);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{c.r, c.g, c.b, 255});
    if (!surf) return {};
    TextEntry e;
    e.width = surf->w;
    e.height = surf->h;
    e.surface = surf;
    it = impl_->texts.emplace(key, e).first;
  }
  TextEntry& e = it->second;
  e.lastFrame = impl_->frame;
  if (own) {
    if (!e.image) {
      if (!e.surface) return {};
      e.image = PremultipliedText(e.surface);
    }
    // Where SDL's software renderer puts it: the corner truncated to whole pixels.
    impl_->queue.Blit(*e.image, static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), false, {255, 255, 255, c.a});
    ++impl_->drawCalls;
    ++impl_->ownBlits;
    return {static_cast<float>(e.width), static_cast<float>(e.height)};
  }
  if (!e.texture) {
    if (!e.surface) return {};
    e.texture = SDL_CreateTextureFromSurface(impl_->renderer, e.surface);
    if (!e.texture) return {};
    SDL_FreeSurface(e.surface);
    e.surface = nullptr;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(e.texture, c.a);
  }
  const SDL_FRect dst{topLeft.x, topLeft.y, static_cast<float>(e.width), static_cast<float>(e.height)};
  impl_->SdlDraws();
  SDL_RenderCopyF(impl_->renderer, e.texture, nullptr, &dst);
  ++impl_->drawCalls;
  return {dst.w, dst.h};
}

void Renderer::SetBeforePresent(std::function<void()> hook) { impl_->beforePresent = std::move(hook); }

void Renderer::KeepNextFrame() { impl_->keepNext = true; }
const Bitmap* Renderer::keptFrame() const { return impl_->kept.get(); }

void Renderer::EndFrame() {
  impl_->FlushOwn();
  if (impl_->window) {
    // The composed frame, presented: copied to the framebuffer unless drawn there, then shown.
    SDL_RenderFlush(impl_->renderer);
    if (!impl_->isDirect) SDL_BlitSurface(impl_->surface, nullptr, impl_->windowSurface, nullptr);
    if (impl_->keepNext) {
      // What reached the window, read from its framebuffer.
      impl_->kept = std::make_unique<Bitmap>(impl_->width, impl_->height);
      SDL_ConvertPixels(impl_->width, impl_->height, impl_->windowSurface->format->format, impl_->windowSurface->pixels,
                        impl_->windowSurface->pitch, SDL_PIXELFORMAT_RGBA32, impl_->kept->rgba.data(),
                        impl_->width * 4);
      impl_->keepNext = false;
    }
    if (impl_->beforePresent) impl_->beforePresent();
    SDL_UpdateWindowSurface(impl_->window);
  } else {
    if (impl_->keepNext) {
      SDL_RenderFlush(impl_->renderer);
      impl_->kept = std::make_unique<Bitmap>(ReadPixels());
      impl_->keepNext = false;
    }
    if (impl_->surface) {
      SDL_RenderFlush(impl_->renderer);
    } else {
      if (impl_->beforePresent) impl_->beforePresent();
      SDL_RenderPresent(impl_->renderer);
    }
  }
  for (auto it = impl_->texts.begin(); it != impl_->texts.end();) {
    if (impl_->frame - it->second.lastFrame > kTextKeepFrames) {
      it->second.Release();
      it = impl_->texts.erase(it);
    } else {
      ++it;
    }
  }
  if (impl_->frame % 30 == 0) impl_->DropUnusedMeshes();
  ++impl_->frame;
  impl_->drawCallsLastFrame = impl_->drawCalls;
  impl_->bakedLastFrame = impl_->baked;
  impl_->ownBlitsLastFrame = impl_->ownBlits;
  impl_->redrawnLastFrame = impl_->queue.DrawnShareLastFlush();
}

Bitmap Renderer::ReadPixels() {
  impl_->FlushOwn();
  Bitmap img(impl_->width, impl_->height);
  if (img.rgba.empty()) return img;
  SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4);
  return img;
}

std::string Renderer::SavePng(const std::string& path) { return ReadPixels().SavePng(path); }

}  // namespace orv
