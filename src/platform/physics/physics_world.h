// The one Box2D world of a run, as an EngineSystem: it steps at the fixed step, keeps bodies and
// fixtures in line with the objects, writes poses back and delivers contact events. Owned by the
// Engine (AddPhysics); components reach it with engine().GetSystem<PhysicsWorld>().
//
// Before every step it reconciles: new bodies and colliders join (in lookup order), colliders move to
// the body of their nearest Rigidbody2D, changed fields, shapes and layers are applied, Transforms
// moved by hand teleport their bodies. After the step: poses and velocities go back to the objects,
// then the step's trigger enter/exit and collision enter events are delivered (rules in docs/physics.md).
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/math.h"
#include "platform/physics/physics_settings.h"
#include "platform/scene/engine_system.h"

namespace orv {

class Collider2D;
class Engine;
class GameObject;
class Rigidbody2D;
class TypeRegistry;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
};

class PhysicsWorld : public EngineSystem {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsWorld(Engine& engine, PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  const PhysicsSettings& settings() const;
  // New gravity at once; a new layer matrix re-filters every collider before the next step.
  void SetSettings(const PhysicsSettings& settings);

  // Queries against the last step's state. Layer masks are bit sets of layers (1 << layer).
  // The closest non-trigger collider hit by the ray, if any.
  std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask = kAllLayers) const;
  // The first collider (triggers included) overlapping the circle, by creation order; null when none.
  Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers) const;

  // Bodies in the Box2D world now (followers included); for tests and tools.
  int bodyCount() const;

  void OnFixedStep(float fixedDeltaTime) override;
  void OnAfterFixedSteps(float alpha) override;
  void OnSingleLoad() override;

  struct Impl;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  std::unique_ptr<Impl> impl_;
};

// Registers Rigidbody2D, BoxCollider2D, CircleCollider2D, PolygonCollider2D and EdgeCollider2D with
// their scene fields.
void RegisterPhysics(TypeRegistry& registry);
// Registers the types, reads assets/settings/physics.json (a broken file is logged and the defaults
// hold) and adds the world to the engine. Call once, before the first scene loads.
PhysicsWorld& AddPhysics(Engine& engine);

// The layer that the running world's settings call `name` ("Ground"), else -1: no world, or no layer of
// that name. Game code names its layers; only assets/settings/physics.json numbers them.
int PhysicsLayer(Engine& engine, std::string_view name);
// Puts `object` on the layer called `name`; when there is none the layer stays and the error is logged.
void SetPhysicsLayer(GameObject& object, std::string_view name);

}  // namespace orv
