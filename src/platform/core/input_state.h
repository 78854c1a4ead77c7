// The game's three controls as the game reads them: "Jump", the action key "z", and back.
// Front ends (window, replays, scenarios) press them; the Engine samples once at the start of a frame,
// so a press between frames is never lost and reads as "went down" for exactly one frame.
#pragma once

#include <string_view>

namespace orv {

enum class Control { Jump = 0, Action = 1, Back = 2 };
inline constexpr int kControlCount = 3;

class InputState {
 public:
  // A press that reaches the game in the next sampled frame.
  void Press(Control c) { pending_[Index(c)] = true; }
  // Held state, for front ends with keys that stay down.
  void SetHeld(Control c, bool held) {
    if (held && !held_[Index(c)]) Press(c);
    held_[Index(c)] = held;
  }
  // Step 1 of the frame: pending presses become this frame's "went down".
  void Sample() {
    for (int i = 0; i < kControlCount; ++i) {
      down_[i] = pending_[i];
      pending_[i] = false;
    }
  }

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
};

}  // namespace orv
