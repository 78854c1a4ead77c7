/*
 * Makes physics available to an engine: AddPhysics registers the component types and their fields
 * by name, loads the settings, then hands a new PhysicsWorld to the engine. Settings that fail to
 * load are logged and do not stop the set-up. A collider looks the world up in OnEnable and joins
 * nothing if there is none, so physics has to be added before colliders are enabled.
 */
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/scene/engine.h"

namespace orv {

void RegisterPhysics(TypeRegistry& registry) {
  registry.Register<Rigidbody2D>("Rigidbody2D")
      .Field("bodyType", &Rigidbody2D::bodyType)
      .Field("mass", &Rigidbody2D::mass)
      .Field("gravityScale", &Rigidbody2D::gravityScale)
      .Field("velocity", &Rigidbody2D::velocity_)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation)
      .Field("simulated", &Rigidbody2D::simulated)
      .Field("interpolate", &Rigidbody2D::interpolate)
      .Field("isBullet", &Rigidbody2D::isBullet);
  // Collider2D is abstract; its entry holds the four fields common to the shapes below, which
  // refer to it through Base<Collider2D>().
  registry.Register<Collider2D>("Collider2D")
      .Field("isTrigger", &Collider2D::isTrigger)
      .Field("offset", &Collider2D::offset)
      .Field("friction", &Collider2D::friction)
      .Field("bounciness", &Collider2D::bounciness);
  registry.Register<BoxCollider2D>("BoxCollider2D").Base<Collider2D>().Field("size", &BoxCollider2D::size);
  registry.Register<CircleCollider2D>("CircleCollider2D").Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
  registry.Register<PolygonCollider2D>("PolygonCollider2D").Base<Collider2D>().Field("points", &PolygonCollider2D::points);
  registry.Register<EdgeCollider2D>("EdgeCollider2D").Base<Collider2D>().Field("points", &EdgeCollider2D::points);
}

PhysicsWorld& AddPhysics(Engine& engine) {
  RegisterPhysics(engine.registry());
  PhysicsSettings settings;
  auto loaded = PhysicsSettings::Load(engine.assets());
  if (loaded.ok()) {
    settings = loaded.value();
  } else {
    // `settings` is still default-constructed here. A missing file does not come this way, because
    // Load reports it as success.
    engine.log().Error(loaded.error() + "; physics runs with the default gravity and layer matrix");
  }
  return engine.AddSystem(std::make_unique<PhysicsWorld>(engine, settings));
}

}  // namespace orv
