#include "platform/app/desktop_window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/scene/engine.h"

namespace orv {

namespace {

constexpr double kHiddenFrameSeconds = 0.1;

bool ControlForKey(SDL_Keycode key, Control& out) {
  switch (key) {
    case SDLK_SPACE: case SDLK_UP: case SDLK_w: out = Control::Jump; return true;
    case SDLK_z: case SDLK_j: out = Control::Action; return true;
    case SDLK_ESCAPE: case SDLK_BACKSPACE: case SDLK_AC_BACK: out = Control::Back; return true;
    default: return false;
  }
}

bool ControlForButton(Uint8 button, Control& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: out = Control::Jump; return true;
    case SDL_CONTROLLER_BUTTON_X: out = Control::Action; return true;
    case SDL_CONTROLLER_BUTTON_B: out = Control::Back; return true;
    default: return false;
  }
}

bool IsOffScreenDriver(const char* name) {
  return SDL_strcasecmp(name, "offscreen") == 0 || SDL_strcasecmp(name, "dummy") == 0;
}

// What the player does to the game: presses, pointer, focus. Fullscreen keys stay the window's own.
bool IsPlayerEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      return !(e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)));
    case SDL_KEYUP: case SDL_CONTROLLERBUTTONDOWN: case SDL_CONTROLLERBUTTONUP: case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: case SDL_MOUSEMOTION: case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION:
    case SDL_APP_WILLENTERBACKGROUND: case SDL_APP_DIDENTERFOREGROUND:
      return true;
    case SDL_WINDOWEVENT:
      return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
             e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED;
    default:
      return false;
  }
}

}  // namespace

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
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(320, options.width), std::max(240, options.height), flags);
  if (!w) return R::Fail(std::string("cannot open a window: ") + SDL_GetError());
  std::unique_ptr<DesktopWindow> window(new DesktopWindow());
  window->window_ = w;
  window->fullscreen_ = options.fullscreen;
  window->width_ = std::max(320, options.width);
  window->height_ = std::max(240, options.height);
  SDL_SetWindowMinimumSize(w, 320, 240);
  return R::Ok(std::move(window));
}

DesktopWindow::~DesktopWindow() {
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void DesktopWindow::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool DesktopWindow::IsShown() const {
  return (SDL_GetWindowFlags(static_cast<SDL_Window*>(window_)) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void DesktopWindow::SetPaused(Engine& engine, bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  engine.log().Info(paused ? "Application paused" : "Application resumed");
  engine.SendApplicationPause(paused);
}

bool DesktopWindow::PumpEvents(Engine& engine) {
  InputState& input = engine.input();
  SDL_Event e;
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
  while (SDL_PollEvent(&e)) {
    Control c;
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
        if (ControlForKey(e.key.keysym.sym, c)) input.SetHeld(c, true);
        break;
      case SDL_KEYUP:
        if (ControlForKey(e.key.keysym.sym, c)) input.SetHeld(c, false);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        SDL_GameControllerOpen(e.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        if (ControlForButton(e.cbutton.button, c)) input.SetHeld(c, true);
        break;
      case SDL_CONTROLLERBUTTONUP:
        if (ControlForButton(e.cbutton.button, c)) input.SetHeld(c, false);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        input.QueuePointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                            static_cast<float>(e.button.x), static_cast<float>(e.button.y), 0});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.QueuePointer({PointerEvent::Kind::Move, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), 0});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        const auto kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                          : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                   : PointerEvent::Kind::Move;
        input.QueuePointer({kind, e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h),
                            1 + static_cast<int>(e.tfinger.fingerId & 0xffff)});
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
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

int RunWindowLoop(Engine& engine, DesktopWindow& window, const WindowLoopOptions& options) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!engine.quitRequested()) {
    if (!window.PumpEvents(engine)) break;
    if (options.beforeFrame) options.beforeFrame();
    const Uint64 now = SDL_GetPerformanceCounter();
    const double measured = static_cast<double>(now - last) / frequency;
    last = now;
    const bool fixed = options.fixedFrameSeconds > 0;
    engine.RunFrame(fixed ? options.fixedFrameSeconds : std::min(0.1, measured));
    if (options.afterFrame) options.afterFrame();
    // Pace to the frame's length when the renderer's vsync does not already hold us back.
    const double budget = fixed ? options.fixedFrameSeconds : 1.0 / std::max(1, engine.time().targetFrameRate);
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    if (!window.IsShown()) {
      // Nothing to show: a tenth of a second, or until the window (or anything else) has news.
      SDL_WaitEventTimeout(nullptr, static_cast<int>(std::max(0.0, kHiddenFrameSeconds - spent) * 1000.0));
    } else if (spent < budget - 0.001) {
      SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
  return 0;
}

}  // namespace orv
