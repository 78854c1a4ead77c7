// Two small components used by the demo scene (assets/scenes/Demo.json) and its scenario, so the
// executable has something to run before the game's own components exist. Registered by
// RegisterDemoTypes.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace orv {

class TypeRegistry;

// Moves its object at a constant velocity (world units per game second) until stopped.
class Mover : public Component {
 public:
  Vec2 velocity{1, 0};
  bool isMoving = true;
  float distance = 0;  // world units travelled so far
  int jumps = 0;       // Jump presses seen, so replays show their effect

  void Update() override;
  void Stop() { isMoving = false; }
  void SetSpeed(float speed) { velocity.x = speed; }
};

// Turns its object about the axis out of the screen.
class Spinner : public Component {
 public:
  float degreesPerSecond = 90;
  int turns = 0;  // whole turns completed

  void Update() override;

 private:
  float angle_ = 0;
};

void RegisterDemoTypes(TypeRegistry& registry);

}  // namespace orv
