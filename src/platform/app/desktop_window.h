// The desktop window: made on SDL2, it turns keyboard, mouse, touch and gamepad events into the
// game's controls and pointer events, tells the game when it loses or regains focus, and toggles
// fullscreen on F11 or Alt+Enter. Owned by the executable; the renderer draws into it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/result.h"

namespace orv {

class Engine;

struct WindowOptions {
  std::string title = "Orvalen";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
};

class DesktopWindow {
 public:
  // Fails (as a value) when there is no display to open a window on.
  static Result<std::unique_ptr<DesktopWindow>> Open(const WindowOptions& options);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // The SDL_Window*, for the renderer (kept opaque so callers need no SDL header).
  void* nativeHandle() const { return window_; }
  // Pumps pending events into the engine: controls, pointer, pause and resume. False once the
  // window was closed.
  bool PumpEvents(Engine& engine);
  void ToggleFullscreen();
  // With the player's controls off (while a recorded run plays in the window), keys, buttons,
  // pointer events and focus changes do not reach the game; closing the window and fullscreen still work.
  void SetPlayerControls(bool enabled) { playerControls_ = enabled; }
  // The app is going to the background (hidden, minimised, a phone's home button): the game pauses
  // and the data folder is written back at once. Called from SDL's event queue as the event arrives.
  void EnterBackground();
  bool isFullscreen() const { return fullscreen_; }
  // False while the window is minimised or hidden: nothing is drawn then.
  bool IsShown() const;
  // Size of the window in pixels when not fullscreen (remembered between runs by the caller).
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  DesktopWindow() = default;
  void SetPaused(Engine& engine, bool paused);

  void* window_ = nullptr;
  Engine* engine_ = nullptr;  // the engine events were last pumped into
  bool fullscreen_ = false;
  bool paused_ = false;
  bool playerControls_ = true;
  int width_ = 1280;
  int height_ = 720;
  int stickX_ = 0, stickY_ = 0;  // the left stick's tilt as a d-pad press: -1, 0 or 1
};

struct WindowLoopOptions {
  // Runs after the events of each frame are in and before the frame (the front end sets the screen
  // size there, presses a replay's controls, and asks to quit on a signal).
  std::function<void()> beforeFrame;
  // 0: measured real deltas, clamped to 0.1 s. Above 0: every frame is exactly this long, paced to
  // real time (a replay plays as it was recorded; a slow frame makes the run slower, never different).
  double fixedFrameSeconds = 0;
  // Runs once each frame was drawn and presented.
  std::function<void()> afterFrame;
  // Set by a front end whose presents may wait (our own composed frames; not a renderer the display
  // already paces with vsync): called once as the loop starts, with what to run just before each
  // present. That holds the present to the frame's deadline, so frames reach the screen one frame
  // length apart whatever each one's work took (the next frame's work starts right after).
  std::function<void(std::function<void()> beforePresent)> holdPresents;
};

// Runs the game in the window until it is closed or the game asks to quit, frames paced to the target
// frame rate; while the window is not shown, ten frames a second (woken early by any event), which
// the front end draws nothing in. Returns the exit status.
//
// In the web build the browser owns the loop and this never returns: it hands the frame to the
// browser's animation frames and leaves by a JavaScript exception that skips every caller, keeping
// their locals (the engine, the window, these options) in place on the stack. Emscripten's
// exception wrappers restore the stack pointer on the way out of each call made through them, which
// would free those locals, so every call from main down to this one must be a plain call: this
// function and its callers (RunWindowed, RunApp) are noexcept for that.
int RunWindowLoop(Engine& engine, DesktopWindow& window, const WindowLoopOptions& options = {}) noexcept;

}  // namespace orv
