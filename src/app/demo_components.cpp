/*
 * Implements the per-frame steps of the two demo components and registers their types, fields and
 * operations by name. Both scale by deltaTime, so speeds are per game second.
 */
#include "app/demo_components.h"

#include "platform/core/input_state.h"
#include "platform/core/time.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_registry.h"

namespace orv {

void Mover::Update() {
  // Counted before the isMoving test, so presses still register after Stop.
  if (input().GetButtonDown("Jump")) ++jumps;
  if (!isMoving) return;
  const float dt = time().deltaTime;
  transform().Translate(Vec3(velocity * dt));
  distance += velocity.Length() * dt;
}

void Spinner::Update() {
  const float delta = degreesPerSecond * time().deltaTime;
  transform().SetLocalRotation(transform().localRotation() + delta);
  angle_ += delta;
  // A loop, since one long frame can finish several turns: 350 plus 380 degrees is 730, which adds
  // two turns and leaves 10.
  while (angle_ >= 360) {
    angle_ -= 360;
    ++turns;
  }
}

void RegisterDemoTypes(TypeRegistry& registry) {
  registry.Register<Mover>("Mover")
      .Field("velocity", &Mover::velocity)
      .Field("isMoving", &Mover::isMoving)
      .State("distance", &Mover::distance)
      .State("jumps", &Mover::jumps)
      .Operation("Stop", &Mover::Stop)
      .Operation("SetSpeed", &Mover::SetSpeed);
  registry.Register<Spinner>("Spinner")
      .Field("degreesPerSecond", &Spinner::degreesPerSecond)
      .State("turns", &Spinner::turns);
}

}  // namespace orv
