// The engine's clock as the game sees it. Written only by the Engine's frame; read everywhere.
#pragma once

namespace orv {

struct Time {
  // Game seconds of this frame (real delta x timeScale); inside FixedUpdate, the fixed step.
  float deltaTime = 0;
  // Real seconds of this frame, whatever the time scale.
  float unscaledDeltaTime = 0;
  // Game seconds of one physics step.
  float fixedDeltaTime = 0.02f;
  // Game time runs at this rate against real time; 0 stops it (a paused game).
  float timeScale = 1;
  // Game seconds since start-up (the sum of deltaTime).
  double time = 0;
  // Real seconds since start-up.
  double realtimeSinceStartup = 0;
  int frameCount = 0;
  // Frames a second the windowed loop aims for; headless frames are exactly 1/60 s regardless.
  int targetFrameRate = 60;
  // Share of a fixed step still waiting in the accumulator after this frame's steps (0..1).
  float fixedStepAlpha = 0;
};

}  // namespace orv
