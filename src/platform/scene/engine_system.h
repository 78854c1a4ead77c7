// A service that the Engine drives at fixed points of the frame (physics, animators, rendering,
// audio, games services). Systems are owned by the Engine and reached with Engine::GetSystem<T>().
#pragma once

namespace orv {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Step 3, once per fixed step, after every FixedUpdate: simulate, then deliver that step's events.
  virtual void OnFixedStep(float fixedDeltaTime) {}
  // Step 3, after the frame's fixed steps; alpha is the share of a step left in the accumulator.
  virtual void OnAfterFixedSteps(float alpha) {}
  // Step 4, just before Update: pointer events reach the user interface (button actions run here).
  virtual void OnBeforeUpdate() {}
  // Step 5, after sequences resumed: animators advance in game time.
  virtual void OnLateUpdate(float deltaTime) {}
  // Step 6: draw the frame.
  virtual void OnDraw() {}
  // Step 7, last: completions of services are delivered here, between frames.
  virtual void OnEndOfFrame() {}
  // Before a single-mode load replaces the scenes: drop per-run state (a fresh physics world).
  virtual void OnSingleLoad() {}
};

}  // namespace orv
