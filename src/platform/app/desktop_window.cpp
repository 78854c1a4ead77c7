#include "platform/app/desktop_window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "platform/app/frame_pacer.h"
#include "platform/app/window_pixels.h"
#include "platform/scene/engine.h"
#include "platform/storage/persistent_sync.h"

namespace orv {

namespace {

#ifndef __EMSCRIPTEN__  // the browser stops the frames of a hidden page by itself
constexpr double kHiddenFrameSeconds = 0.1;
#endif

// The names the key and button bindings go by (shared with scenarios' "press"), or null.
const char* InputNameForKey(SDL_Keycode key, Uint16 mod) {
  switch (key) {
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_TAB: return (mod & KMOD_SHIFT) ? "shift-tab" : "tab";
    case SDLK_RETURN: case SDLK_KP_ENTER: return "enter";
    case SDLK_SPACE: return "space";
    case SDLK_ESCAPE: case SDLK_AC_BACK: return "escape";
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_w: return "w";
    case SDLK_z: return "z";
    case SDLK_j: return "j";
    case SDLK_x: return "x";
    case SDLK_k: return "k";
    default: return nullptr;
  }
}

const char* InputNameForButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "pad-a";
    case SDL_CONTROLLER_BUTTON_B: return "pad-b";
    case SDL_CONTROLLER_BUTTON_X: return "pad-x";
    case SDL_CONTROLLER_BUTTON_Y: return "pad-y";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "pad-up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "pad-down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "pad-left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "pad-right";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "pad-lb";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "pad-rb";
    default: return nullptr;
  }
}

void HoldInput(InputState& input, const char* name, bool held) {
  std::vector<Control> controls;
  if (name && ControlsForInput(name, controls))
    for (Control c : controls) input.SetHeld(c, held);
}

bool IsOffScreenDriver(const char* name) {
  return SDL_strcasecmp(name, "offscreen") == 0 || SDL_strcasecmp(name, "dummy") == 0;
}

// What the player does to the game: presses, pointer, focus. Fullscreen keys stay the window's own.
bool IsPlayerEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      return !(e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)));
    case SDL_KEYUP: case SDL_CONTROLLERBUTTONDOWN: case SDL_CONTROLLERBUTTONUP: case SDL_CONTROLLERAXISMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: case SDL_MOUSEMOTION: case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION:
    case SDL_APP_WILLENTERBACKGROUND: case SDL_APP_DIDENTERFOREGROUND:
      return true;
    case SDL_WINDOWEVENT:
      return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
             e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
             e.window.event == SDL_WINDOWEVENT_HIDDEN;
    default:
      return false;
  }
}

// The window's size in its own units and in drawable pixels: the renderer's output when one draws
// into the window (that is the screen the game lays out), else the window's pixel size.
WindowPixels MeasureWindow(SDL_Window* window) {
  WindowPixels m;
  SDL_GetWindowSize(window, &m.windowWidth, &m.windowHeight);
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  if (!renderer || SDL_GetRendererOutputSize(renderer, &m.pixelWidth, &m.pixelHeight) != 0)
    SDL_GetWindowSizeInPixels(window, &m.pixelWidth, &m.pixelHeight);
  if (m.pixelWidth <= 0 || m.pixelHeight <= 0) {
    m.pixelWidth = m.windowWidth;
    m.pixelHeight = m.windowHeight;
  }
  return m;
}

}  // namespace

// The app going to the background pauses the game at once, from inside SDL's event queue: on a phone
// (and in a browser tab being hidden) the next frame may come only when the player is back, and the
// pause must have been seen, and the data written back, before the app stops running.
int WatchForBackground(void* userData, SDL_Event* e) {
  auto* window = static_cast<DesktopWindow*>(userData);
  const bool leaving = e->type == SDL_APP_WILLENTERBACKGROUND ||
                       (e->type == SDL_WINDOWEVENT &&
                        (e->window.event == SDL_WINDOWEVENT_HIDDEN || e->window.event == SDL_WINDOWEVENT_MINIMIZED));
  if (leaving) window->EnterBackground();
  return 1;
}

Result<std::unique_ptr<DesktopWindow>> DesktopWindow::Open(const WindowOptions& options) {
  using R = Result<std::unique_ptr<DesktopWindow>>;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    // Controllers are a nicety: retry without them before giving up on the window.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      return R::Fail(std::string("cannot open a window: ") + SDL_GetError());
  }
  // With no display it can reach, SDL may fall back on a driver that draws nowhere ("offscreen",
  // "dummy"): the game would run unseen. Only a driver asked for by name (SDL_VIDEODRIVER) is kept.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && IsOffScreenDriver(driver) && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    return R::Fail(std::string("no display reachable; SDL found only its \"") + driver + "\" video driver");
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  int width = std::max(320, options.width), height = std::max(240, options.height);
#ifdef __EMSCRIPTEN__
  // The page's style sizes the canvas to the screen. SDL follows that size (through rotations and
  // resizes) only when the size asked for differs from it, so ask for one that surely does.
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  width = static_cast<int>(cssWidth) + 1;
  height = static_cast<int>(cssHeight) + 1;
#else
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
  SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, flags);
  if (!w) return R::Fail(std::string("cannot open a window: ") + SDL_GetError());
  std::unique_ptr<DesktopWindow> window(new DesktopWindow());
  window->window_ = w;
  window->fullscreen_ = options.fullscreen;
  window->width_ = std::max(320, options.width);
  window->height_ = std::max(240, options.height);
#ifndef __EMSCRIPTEN__
  SDL_SetWindowMinimumSize(w, 320, 240);
#endif
  SDL_AddEventWatch(WatchForBackground, window.get());
  return R::Ok(std::move(window));
}

DesktopWindow::~DesktopWindow() {
  SDL_DelEventWatch(WatchForBackground, this);
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void DesktopWindow::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  auto* w = static_cast<SDL_Window*>(window_);
  SDL_SetWindowFullscreen(w, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Back in a window, SDL may keep the desktop's size as the window's own (the window manager restores
  // the frame without telling it), and the picture would stay laid out for the whole screen inside the
  // smaller window: set the remembered size again, so the drawable (and the layout) follow.
  if (!fullscreen_) SDL_SetWindowSize(w, width_, height_);
}

bool DesktopWindow::IsShown() const {
  return (SDL_GetWindowFlags(static_cast<SDL_Window*>(window_)) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void DesktopWindow::EnterBackground() {
  if (engine_ && playerControls_) SetPaused(*engine_, true);  // a recorded run plays on unpaused
  SchedulePersistentSync();
}

void DesktopWindow::SetPaused(Engine& engine, bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  engine.log().Info(paused ? "Application paused" : "Application resumed");
  engine.SendApplicationPause(paused);
}

bool DesktopWindow::PumpEvents(Engine& engine) {
  engine_ = &engine;
  InputState& input = engine.input();
  SDL_Event e;
  const WindowPixels pixels = MeasureWindow(static_cast<SDL_Window*>(window_));
  while (SDL_PollEvent(&e)) {
    if (!playerControls_ && IsPlayerEvent(e)) continue;
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11 ||
            (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
          ToggleFullscreen();
          break;
        }
        HoldInput(input, InputNameForKey(e.key.keysym.sym, e.key.keysym.mod), true);
        break;
      case SDL_KEYUP:
        HoldInput(input, InputNameForKey(e.key.keysym.sym, e.key.keysym.mod), false);
        if (e.key.keysym.sym == SDLK_TAB) HoldInput(input, "shift-tab", false);  // shift let go first
        break;
      case SDL_CONTROLLERDEVICEADDED:
        SDL_GameControllerOpen(e.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        HoldInput(input, InputNameForButton(e.cbutton.button), true);
        break;
      case SDL_CONTROLLERBUTTONUP:
        HoldInput(input, InputNameForButton(e.cbutton.button), false);
        break;
      case SDL_CONTROLLERAXISMOTION:
        // The left stick reads as the d-pad: tilted past half way presses, back under a third lets go.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
          const bool x = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
          const int v = e.caxis.value;
          int& tilt = x ? stickX_ : stickY_;
          const int now = v > 16384 ? 1 : v < -16384 ? -1 : (v > -10923 && v < 10923) ? 0 : tilt;
          if (now != tilt) {
            if (tilt != 0) HoldInput(input, x ? (tilt > 0 ? "pad-right" : "pad-left") : (tilt > 0 ? "pad-down" : "pad-up"), false);
            if (now != 0) HoldInput(input, x ? (now > 0 ? "pad-right" : "pad-left") : (now > 0 ? "pad-down" : "pad-up"), true);
            tilt = now;
          }
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      {
        const Vec2 p = pixels.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        input.QueuePointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                            p.x, p.y, 0});
        break;
      }
      case SDL_MOUSEMOTION:
      {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        const Vec2 p = pixels.FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        input.QueuePointer({PointerEvent::Kind::Move, p.x, p.y, 0});
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        const auto kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                          : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                   : PointerEvent::Kind::Move;
        const Vec2 p = pixels.FromTouch(e.tfinger.x, e.tfinger.y);
        input.QueuePointer({kind, p.x, p.y, 1 + static_cast<int>(e.tfinger.fingerId & 0xffff)});
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            SetPaused(engine, true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            SetPaused(engine, false);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (!fullscreen_) {
              width_ = e.window.data1;
              height_ = e.window.data2;
            }
            break;
          default:
            break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(engine, true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(engine, false);
        break;
      default:
        break;
    }
  }
  return true;
}

#ifdef __EMSCRIPTEN__
namespace {
struct WebLoop {
  Engine& engine;
  DesktopWindow& window;
  const WindowLoopOptions& options;
  double last = 0;
};

void RunWebFrame(void* arg) {
  auto& loop = *static_cast<WebLoop*>(arg);
  if (!loop.window.PumpEvents(loop.engine)) return;
  if (loop.options.beforeFrame) loop.options.beforeFrame();
  const double now = emscripten_get_now() / 1000.0;
  const double measured = now - loop.last;
  loop.last = now;
  const double fixed = loop.options.fixedFrameSeconds;
  loop.engine.RunFrame(fixed > 0 ? fixed : std::min(0.1, measured));
  if (loop.options.afterFrame) loop.options.afterFrame();
}
}  // namespace
#endif

int RunWindowLoop(Engine& engine, DesktopWindow& window, const WindowLoopOptions& options) noexcept {
#ifdef __EMSCRIPTEN__
  // The browser owns the loop: frames come from its animation frames (paced to the display, stopped
  // while the page is hidden). Simulating an endless loop leaves this stack frame, and the callers'
  // (see the header), alive; the page lives until it is closed, so nothing after this runs.
  WebLoop loop{engine, window, options, emscripten_get_now() / 1000.0};
  emscripten_set_main_loop_arg(RunWebFrame, &loop, 0, 1);
  return 0;
#else
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  FramePacer pacer;
  // This frame's deadline, and whether its present waited for it.
  FramePacer::Clock::time_point deadline{};
  bool held = false;
  const bool holding = static_cast<bool>(options.holdPresents);
  if (holding) {
    options.holdPresents([&] {
      FramePacer::WaitUntil(deadline);
      held = true;
    });
  }
  while (!engine.quitRequested()) {
    if (!window.PumpEvents(engine)) break;
    if (options.beforeFrame) options.beforeFrame();
    const Uint64 now = SDL_GetPerformanceCounter();
    const auto began = FramePacer::Clock::now();
    const double measured = static_cast<double>(now - last) / frequency;
    last = now;
    const bool fixed = options.fixedFrameSeconds > 0;
    const double budget = fixed ? options.fixedFrameSeconds : 1.0 / std::max(1, engine.time().targetFrameRate);
    const auto frame = std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(budget));
    // Held presents: the frame is shown at its deadline, one frame after the last one's.
    if (holding) deadline = pacer.NextDeadline(began, began, frame);
    held = false;
    engine.RunFrame(fixed ? options.fixedFrameSeconds : std::min(0.1, measured));
    if (options.afterFrame) options.afterFrame();
    if (!window.IsShown()) {
      // Nothing to show: a tenth of a second, or until the window (or anything else) has news.
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      SDL_WaitEventTimeout(nullptr, static_cast<int>(std::max(0.0, kHiddenFrameSeconds - spent) * 1000.0));
      pacer.Reset();
      continue;
    }
    if (holding) {
      // Its present waited for the deadline and the next frame starts now; a frame that showed
      // nothing waits for it here, keeping the schedule.
      if (!held) FramePacer::WaitUntil(deadline);
      continue;
    }
    // Frames start on a schedule one frame apart, so they are presented at even intervals. A frame
    // that took its whole length (a renderer held back by vsync, or a slow frame) starts the next at once.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    if (spent >= budget - 0.001) {
      pacer.Reset();
      continue;
    }
    FramePacer::WaitUntil(pacer.NextDeadline(began, FramePacer::Clock::now(), frame));
  }
  return 0;
#endif
}

}  // namespace orv
