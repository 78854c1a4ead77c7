// The game's controls as the game reads them: "Jump", the action key "z", back, the shield, and the
// menus' navigation (the four directions, next and previous in order, and submit).
// Front ends (window, replays, scenarios) press them; the Engine samples once at the start of a frame,
// so a press between frames is never lost and reads as "went down" for exactly one frame.
#pragma once

#include <string_view>
#include <vector>

namespace orv {

enum class Control { Jump = 0, Action = 1, Back = 2, Shield, Up, Down, Left, Right, Next, Previous, Submit };

// A mouse button or a finger, in the drawable's pixels from the top-left corner.
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  float x = 0, y = 0;
  int id = 0;  // 0 the mouse, else the finger
};
inline constexpr int kControlCount = 11;

// What a key or a gamepad button presses, by the names the window and scenarios share: "space" is
// both a jump and the menus' submit, "up" a jump and a move up, "pad-a" the same as "space". False
// for a name it does not know. Keys: up down left right tab shift-tab enter space escape backspace w
// z j x k; gamepad: pad-a pad-b pad-x pad-y pad-up pad-down pad-left pad-right pad-lb pad-rb.
bool ControlsForInput(std::string_view name, std::vector<Control>& out);

class InputState {
 public:
  // A press that reaches the game in the next sampled frame.
  void Press(Control c) { pending_[Index(c)] = true; }
  // Held state, for front ends with keys that stay down.
  void SetHeld(Control c, bool held) {
    if (held && !held_[Index(c)]) Press(c);
    held_[Index(c)] = held;
  }
  void QueuePointer(const PointerEvent& e) { pendingPointer_.push_back(e); }
  // Step 1 of the frame: pending presses become this frame's "went down".
  void Sample() {
    for (int i = 0; i < kControlCount; ++i) {
      down_[i] = pending_[i];
      pending_[i] = false;
    }
    pointer_.swap(pendingPointer_);
    pendingPointer_.clear();
  }
  // The pointer events that reached the game this frame, in order.
  const std::vector<PointerEvent>& pointerEvents() const { return pointer_; }

  // A screen over the whole game (a service's own screen: a video, the achievements) took this frame's
  // presses, as the topmost screen of a phone does: nothing else reads them as down this frame.
  void ConsumeDown() {
    for (bool& d : down_) d = false;
  }
  // One control's press was used up (a menu moved its focus with it): nothing after reads it as down.
  void Consume(Control c) { down_[Index(c)] = false; }

  bool GetDown(Control c) const { return down_[Index(c)]; }
  bool GetHeld(Control c) const { return held_[Index(c)] || down_[Index(c)]; }
  // By name: the button "Jump", the key "z", and "escape"/"back" for the back key.
  bool GetButtonDown(std::string_view name) const;
  bool GetKeyDown(std::string_view key) const { return GetButtonDown(key); }
  static bool ControlFromName(std::string_view name, Control& out);

 private:
  static constexpr int Index(Control c) { return static_cast<int>(c); }
  bool pending_[kControlCount] = {};
  bool down_[kControlCount] = {};
  bool held_[kControlCount] = {};
  std::vector<PointerEvent> pendingPointer_;
  std::vector<PointerEvent> pointer_;
};

}  // namespace orv
