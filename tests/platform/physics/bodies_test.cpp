// Bodies: falling and landing, fast bodies, poses written back, teleports, interpolation, shapes placed
// in their body's frame, re-parenting, run-time shape changes.
#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/polygon_collider_2d.h"

namespace orv::test {
namespace {

using Bodies = PhysicsTest;

struct FallCase {
  const char* name;
  bool circle;
  float size;  // box side or circle diameter
  float speed;  // downward, units per second
  bool bullet;
};

class Falling : public PhysicsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(Falling, LandsOnThinGroundAndStays) {
  const FallCase c = GetParam();
  GameObject& ground = Make("Ground", {0, -0.05f});
  Box(ground, {40, 0.1f});  // thinner than a step of the fall
  GameObject& body = Make("Body", {0, 3});
  auto& probe = body.AddComponent<Probe>();
  if (c.circle) {
    body.AddComponent<CircleCollider2D>().radius = c.size / 2;
  } else {
    Box(body, {c.size, c.size});
  }
  auto& rb = Body(body);
  rb.isBullet = c.bullet;
  rb.SetVelocity({0, -c.speed});
  Frames(120);
  EXPECT_NEAR(body.transform().position().y, c.size / 2, 0.02f) << c.name;
  EXPECT_NEAR(rb.velocity().y, 0, 0.05f);
  EXPECT_EQ(probe.Count("hit:Ground"), 1);
  EXPECT_NEAR(probe.lastNormal.y, 1, 1e-4f);  // from the ground toward the body
  EXPECT_EQ(probe.lastBody, nullptr);          // the ground has no Rigidbody2D
}

INSTANTIATE_TEST_SUITE_P(Speeds, Falling,
                         ::testing::Values(FallCase{"box at 10", false, 1, 10, false},
                                           FallCase{"projectile at 24", true, 0.1f, 24, true},
                                           FallCase{"projectile at 24, no bullet mode", true, 0.1f, 24, false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Against another dynamic body only bullet mode sweeps: a thin moving wall is hit, not passed.
TEST_F(Bodies, BulletHitsThinDynamicTarget) {
  for (bool bullet : {true, false}) {
    SCOPED_TRACE(bullet ? "bullet" : "plain");
    engine_ = std::make_unique<Engine>(EngineOptions{assets_.path(), 1, false});
    PhysicsWorld& w = AddPhysics(*engine_);
    (void)w;
    GameObject& wall = Make("Wall", {3, 0});
    Box(wall, {0.1f, 4});
    Body(wall, RigidbodyType2D::Dynamic, 0).mass = 50;
    GameObject& ball = Make("Ball", {0, 0});
    ball.AddComponent<CircleCollider2D>().radius = 0.05f;
    auto& probe = ball.AddComponent<Probe>();
    auto& rb = Body(ball, RigidbodyType2D::Dynamic, 0);
    rb.isBullet = bullet;
    rb.SetVelocity({24, 0});
    Frames(30);
    EXPECT_EQ(probe.Count("hit:Wall"), bullet ? 1 : 0);
    EXPECT_EQ(ball.transform().position().x < wall.transform().position().x, bullet);
  }
}

TEST_F(Bodies, TransformMovedByHandTeleportsAndKeepsVelocity) {
  GameObject& o = Make("Body", {0, 0});
  Box(o, {1, 1});
  auto& rb = Body(o, RigidbodyType2D::Dynamic, 0);
  rb.SetVelocity({2, 0});
  Frames(30);  // 25 steps: x = 1
  EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-4f);
  o.transform().SetPosition({10, 5, 0});
  Frames(30);
  EXPECT_NEAR(o.transform().position().x, 11.0f, 1e-4f);
  EXPECT_NEAR(o.transform().position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 2, 1e-5f);
}

TEST_F(Bodies, VelocityFieldWrittenBetweenStepsIsApplied) {
  // What a scenario `set ... velocity` or a scene file does: write the registered field.
  GameObject& o = Make("Body", {0, 0});
  Box(o, {1, 1});
  auto& rb = Body(o, RigidbodyType2D::Dynamic, 0);
  Frames(5);
  const FieldInfo* f = engine_->registry().Find("Rigidbody2D")->FindField("velocity");
  ASSERT_NE(f, nullptr);
  FieldReadContext ctx;
  std::string err;
  ASSERT_TRUE(f->read(static_cast<Component*>(&rb), Json::array({0, 3}), ctx, err)) << err;
  Frames(60);
  EXPECT_NEAR(o.transform().position().y, 3.0f, 1e-3f);
  EXPECT_EQ(f->write(static_cast<const Component*>(&rb)), Json::array({0.0f, 3.0f}));
}

// With interpolation the drawn position advances evenly every frame; without it, frames with no step
// show no motion (50 steps over 60 frames).
TEST_F(Bodies, InterpolationSmoothsTheShownPose) {
  for (bool smooth : {true, false}) {
    SCOPED_TRACE(smooth ? "interpolated" : "stepped");
    GameObject& o = Make(smooth ? "Smooth" : "Stepped", {0, smooth ? 0.0f : 5.0f});
    Box(o, {1, 1});
    auto& rb = Body(o, RigidbodyType2D::Dynamic, 0);
    rb.interpolate = smooth;
    rb.SetVelocity({6, 0});
    Frames(10);
    float last = o.transform().position().x;
    float minDelta = 1e9f, maxDelta = 0;
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      const float x = o.transform().position().x;
      minDelta = std::min(minDelta, x - last);
      maxDelta = std::max(maxDelta, x - last);
      last = x;
      // The body itself is always at a stepped pose: a whole number of 0.12 moves.
      const float steps = rb.position().x / 0.12f;
      EXPECT_NEAR(steps, std::round(steps), 1e-3f);
    }
    if (smooth) {
      EXPECT_NEAR(minDelta, 0.1f, 1e-3f);
      EXPECT_NEAR(maxDelta, 0.1f, 1e-3f);
    } else {
      EXPECT_NEAR(minDelta, 0.0f, 1e-6f);
      EXPECT_NEAR(maxDelta, 0.12f, 1e-3f);
    }
  }
}

TEST_F(Bodies, ChildColliderIsPlacedInTheBodyFrameWithScale) {
  Ground();
  GameObject& hero = Make("Hero", {0, 5});
  auto& rb = Body(hero);
  rb.freezeRotation = true;
  GameObject& foot = Make("Foot", {0, 4}, &hero.transform());  // 1 below the body's origin
  foot.transform().SetLocalScale({1, 2, 1});
  Box(foot, {1, 1});  // 1 x 2 after scale: its bottom is 2 below the body's origin
  Frames(180);
  EXPECT_NEAR(hero.transform().position().y, 2.0f, 0.02f);
  EXPECT_EQ(foot.GetComponent<BoxCollider2D>()->attachedRigidbody(), &rb);
}

TEST_F(Bodies, ReparentingMovesAColliderToTheNewBody) {
  GameObject& a = Make("A", {0, 0});
  auto& rbA = Body(a, RigidbodyType2D::Dynamic, 0);
  GameObject& b = Make("B", {5, 0});
  auto& rbB = Body(b, RigidbodyType2D::Dynamic, 0);
  GameObject& part = Make("Part", {0, 0}, &a.transform());
  auto& box = Box(part, {1, 1});
  Frames(2);
  EXPECT_EQ(box.attachedRigidbody(), &rbA);
  EXPECT_EQ(world_.bodyCount(), 2);
  part.transform().SetParent(&b.transform(), false);
  Frames(2);
  EXPECT_EQ(box.attachedRigidbody(), &rbB);
  part.transform().SetParent(nullptr, true);  // no body above: a follower of its own
  Frames(2);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  EXPECT_TRUE(box.isInWorld());
  EXPECT_EQ(world_.bodyCount(), 3);
  // The follower goes with its last collider.
  box.SetEnabled(false);
  EXPECT_EQ(world_.bodyCount(), 2);
  // A Rigidbody2D that goes hands its colliders to the next body up (here: a follower).
  b.GetComponent<Rigidbody2D>()->SetEnabled(false);
  GameObject& onB = Make("OnB", {5, 0}, &b.transform());
  auto& boxOnB = Box(onB, {1, 1});
  Frames(2);
  EXPECT_EQ(boxOnB.attachedRigidbody(), nullptr);
  EXPECT_TRUE(boxOnB.isInWorld());
}

struct ResizeCase {
  const char* name;
  bool viaSetter;
};
class Resize : public PhysicsTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(Resize, BoxSizeChangeAtRunTimeTakesEffect) {
  GameObject& zone = Make("Zone", {0, 0});
  auto& box = Box(zone, {1, 1}, true);
  GameObject& body = Make("Body", {3, 0});
  Box(body, {1, 1});
  Body(body, RigidbodyType2D::Dynamic, 0);
  auto& probe = body.AddComponent<Probe>();
  Frames(10);
  EXPECT_TRUE(probe.events.empty());
  if (GetParam().viaSetter) {
    box.SetSize({6, 1});
  } else {
    box.size = {6, 1};
  }
  Frames(2);
  EXPECT_EQ(probe.events, std::vector<std::string>{"enter:Zone"});
  if (GetParam().viaSetter) {
    box.SetOffset({-4, 0});
  } else {
    box.offset = {-4, 0};
  }
  Frames(2);
  EXPECT_EQ(probe.events, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, Resize, ::testing::Values(ResizeCase{"setter", true}, ResizeCase{"field", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, EdgeAndPolygonGroundCarryBodies) {
  GameObject& edge = Make("Edge", {0, 0});
  edge.AddComponent<EdgeCollider2D>().points = {{-10, 0}, {0, 0}, {10, 0}};
  GameObject& ramp = Make("Ramp", {20, 0});
  ramp.AddComponent<PolygonCollider2D>().points = {{-2, 0}, {2, 0}, {2, 1}, {-2, 1}};
  GameObject& a = Make("A", {0.05f, 2});  // lands across the joint at x = 0
  Box(a, {1, 1});
  Body(a).freezeRotation = true;
  GameObject& b = Make("B", {20, 3});
  Box(b, {1, 1});
  Body(b);
  GameObject& up = Make("Up", {-5, -2});  // edges are one-sided: from below it passes
  Box(up, {0.5f, 0.5f});
  Body(up, RigidbodyType2D::Dynamic, 0).SetVelocity({0, 4});
  Frames(120);
  EXPECT_NEAR(a.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(b.transform().position().y, 1.5f, 0.02f);
  EXPECT_GT(up.transform().position().y, 5.0f);
}

TEST_F(Bodies, InvalidShapesAreReportedAndBuildNothing) {
  struct Row {
    const char* name;
    std::function<void(GameObject&)> add;
    const char* message;
  };
  const Row rows[] = {
      {"Flat", [](GameObject& o) { o.AddComponent<BoxCollider2D>().size = {0, 1}; }, "BoxCollider2D.size"},
      {"Dot", [](GameObject& o) { o.AddComponent<CircleCollider2D>().radius = 0; }, "CircleCollider2D.radius"},
      {"Dent", [](GameObject& o) {
         o.AddComponent<PolygonCollider2D>().points = {{0, 0}, {2, 0}, {1, 0.2f}, {2, 2}, {0, 2}};
       }, "not convex"},
      {"Line", [](GameObject& o) { o.AddComponent<PolygonCollider2D>().points = {{0, 0}, {1, 1}, {2, 2}}; }, "on a line"},
      {"Short", [](GameObject& o) { o.AddComponent<EdgeCollider2D>().points = {{0, 0}}; }, "2 or more"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    GameObject& o = Make(row.name, {0, 0});
    row.add(o);
    Frames(3);
    auto* c = o.GetComponent<Collider2D>();
    EXPECT_FALSE(c->isInWorld());
    bool found = false;
    for (const auto& line : engine_->log().Lines())
      found |= line.find(std::string("\"") + row.name + "\"") != std::string::npos && line.find(row.message) != std::string::npos;
    EXPECT_TRUE(found);
  }
  // Corrected data builds on the next step.
  auto* flat = engine_->Find("Flat")->GetComponent<BoxCollider2D>();
  flat->size = {1, 1};
  Frames(2);
  EXPECT_TRUE(flat->isInWorld());
}

}  // namespace
}  // namespace orv::test
