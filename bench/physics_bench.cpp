// 500 dynamic boxes fall on the ground and settle for 10 simulated seconds: once through the engine
// (components, reconcile, write-back, contact events) and once in raw Box2D, the same scene in one
// run. Prints both times and their ratio; the goal is that the engine adds at most 30%.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include <box2d/box2d.h>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/scene/engine.h"

namespace {

// Keep kBoxes a multiple of kColumns for full rows: 500 / 25 gives 20 rows.
constexpr int kBoxes = 500, kColumns = 25;
constexpr int kSteps = 500;  // 10 s at 0.02
constexpr float kStep = 0.02f;

orv::Vec2 BoxPosition(int i) {
  const int col = i % kColumns, row = i / kColumns;
  return {(col - kColumns / 2) * 1.2f + (row % 2) * 0.3f, 1.0f + row * 1.2f};
}

// meanY shows whether the runs settled at a similar height; a ratio between piles that ended
// differently would mean little.
struct Outcome {
  double ms;
  float meanY;
  int awake;
};

Outcome RunRaw() {
  b2World world(b2Vec2(0, -9.81f));
  b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  b2PolygonShape groundShape;
  // SetAsBox takes half extents, so this is a 100 x 1 slab with its top at y = 0, matching the
  // engine run's ground.
  groundShape.SetAsBox(50, 0.5f, b2Vec2(0, -0.5f), 0);
  b2FixtureDef gf;
  gf.shape = &groundShape;
  gf.friction = 0.4f;
  ground->CreateFixture(&gf);
  std::vector<b2Body*> bodies;
  for (int i = 0; i < kBoxes; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    const orv::Vec2 p = BoxPosition(i);
    def.position.Set(p.x, p.y);
    b2Body* b = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 1;
    fd.friction = 0.4f;
    b->CreateFixture(&fd);
    bodies.push_back(b);
  }
  // Timing starts after the scene is built, so only stepping is measured.
  const auto t0 = std::chrono::steady_clock::now();
  for (int s = 0; s < kSteps; ++s) world.Step(kStep, 8, 3);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  float y = 0;
  int awake = 0;
  for (b2Body* b : bodies) {
    y += b->GetPosition().y;
    awake += b->IsAwake();
  }
  return {ms, y / kBoxes, awake};
}

Outcome RunEngine(bool staticGround) {
  orv::EngineOptions options;
  options.echoLog = false;
  options.assetsRoot = "/nonexistent";  // default physics settings: gravity (0, -9.81), all layers touch
  orv::Engine engine(options);
  orv::AddPhysics(engine);
  orv::GameObject& ground = engine.CreateObject("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  // Without this body the ground has only a collider, the case main prints as a kinematic
  // follower.
  if (staticGround) ground.AddComponent<orv::Rigidbody2D>().bodyType = orv::RigidbodyType2D::Static;
  ground.AddComponent<orv::BoxCollider2D>().size = {100, 1};
  std::vector<orv::Rigidbody2D*> bodies;
  for (int i = 0; i < kBoxes; ++i) {
    orv::GameObject& o = engine.CreateObject("Box");
    const orv::Vec2 p = BoxPosition(i);
    o.transform().SetPosition({p.x, p.y, 0});
    bodies.push_back(&o.AddComponent<orv::Rigidbody2D>());
    o.AddComponent<orv::BoxCollider2D>();
  }
  // Headless frames of 1/60 s: 600 frames are the same 500 steps, with everything else a frame does.
  const auto t0 = std::chrono::steady_clock::now();
  // The 6 / 5 is kStep * 60 = 1.2 frames per step; change it together with kStep or the frame
  // length.
  for (int f = 0; f < kSteps * 6 / 5; ++f) engine.RunFrame(1.0 / 60.0);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  float y = 0;
  for (auto* rb : bodies) y += rb->gameObject().transform().position().y;
  // -1 marks the awake count as not measured; main prints it for the raw run only.
  return {ms, y / kBoxes, -1};
}

// Five runs in all, each building its own world. The fastest Outcome is kept whole, so its meanY
// belongs to the same run as its time.
template <class F>
Outcome Best(F run) {
  Outcome best = run();
  for (int i = 0; i < 4; ++i) {
    Outcome o = run();
    if (o.ms < best.ms) best = o;
  }
  return best;
}

}  // namespace

// Each ratio is engine time over raw time, so the 30% goal means at most 1.30.
int main() {
  const Outcome raw = Best(RunRaw);
  const Outcome engineStatic = Best([] { return RunEngine(true); });
  const Outcome engineFollower = Best([] { return RunEngine(false); });
  std::printf("500 boxes, 500 steps of 0.02 s, 8/3 iterations; best of 5 runs each\n");
  std::printf("raw Box2D:                          %8.1f ms  (mean y %.3f, %d awake at the end)\n", raw.ms, raw.meanY,
              raw.awake);
  std::printf("engine, ground with static body:    %8.1f ms  (mean y %.3f)  ratio %.2f\n", engineStatic.ms,
              engineStatic.meanY, engineStatic.ms / raw.ms);
  std::printf("engine, ground as kinematic follower:%7.1f ms  (mean y %.3f)  ratio %.2f\n", engineFollower.ms,
              engineFollower.meanY, engineFollower.ms / raw.ms);
  return 0;
}
