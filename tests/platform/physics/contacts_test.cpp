// Contact events: exactly one enter and one exit per overlap, who hears them, what `other` is, and
// what happens when objects go away or change in the middle of an overlap or inside a handler.
#include <fstream>

#include "physics_fixture.h"

namespace orv::test {
namespace {

using Contacts = PhysicsTest;
using Events = std::vector<std::string>;

TEST_F(Contacts, TriggerEnterAndExitOncePerOverlap) {
  GameObject& zone = Make("Zone", {0, 0});
  Box(zone, {2, 2}, true);
  auto& zoneProbe = zone.AddComponent<Probe>();
  GameObject& body = Make("Runner", {-5, 0});
  Box(body, {1, 1});
  auto& rb = Body(body, RigidbodyType2D::Dynamic, 0);
  auto& probe = body.AddComponent<Probe>();
  rb.SetVelocity({5, 0});
  Frames(120);  // through the zone and out
  EXPECT_EQ(probe.events, (Events{"enter:Zone", "exit:Zone"}));
  EXPECT_EQ(zoneProbe.events, (Events{"enter:Runner", "exit:Runner"}));
  rb.SetVelocity({-5, 0});
  Frames(120);  // and back again
  EXPECT_EQ(probe.events, (Events{"enter:Zone", "exit:Zone", "enter:Zone", "exit:Zone"}));
}

// The hero's feet are a trigger on the hero's body: the feet hear it, the hero hears it, and the ground
// learns which part touched it.
TEST_F(Contacts, EventsReachTheColliderObjectAndItsBodyObject) {
  GameObject& ground = Ground();
  ground.SetTag("Ground");
  auto& groundProbe = ground.AddComponent<Probe>();
  GameObject& hero = Make("Hero", {0, 3});
  Box(hero, {1, 1});
  auto& rb = Body(hero);
  rb.freezeRotation = true;
  auto& heroProbe = hero.AddComponent<Probe>();
  GameObject& feet = Make("Feet", {0, 2.45f}, &hero.transform());
  Box(feet, {0.8f, 0.2f}, true);
  auto& feetProbe = feet.AddComponent<Probe>();
  std::string feetOtherTag;
  struct TagReader : Component {
    std::string* out;
    void OnTriggerEnter2D(Collider2D& other) override { *out = other.gameObject().tag(); }
  };
  feet.AddComponent<TagReader>().out = &feetOtherTag;
  Frames(120);
  EXPECT_EQ(feetProbe.events, Events{"enter:Ground"});
  EXPECT_EQ(feetOtherTag, "Ground");
  EXPECT_EQ(heroProbe.Count("enter:Ground"), 1);  // through its feet
  EXPECT_EQ(heroProbe.Count("hit:Ground"), 1);    // through its own box
  EXPECT_NEAR(heroProbe.lastNormal.y, 1, 1e-4f);
  EXPECT_EQ(groundProbe.Count("enter:Feet"), 1);  // `other` is the part that touched
  EXPECT_EQ(groundProbe.Count("hit:Hero"), 1);
  EXPECT_NEAR(groundProbe.lastNormal.y, -1, 1e-4f);
  EXPECT_EQ(groundProbe.lastBody, &rb);
  EXPECT_EQ(groundProbe.events.size(), 2u);
}

struct MatrixCase {
  int moving, resting;
  bool touches;
};
class Matrix : public PhysicsTest, public ::testing::WithParamInterface<MatrixCase> {};

// The project's own matrix: assets/settings/physics.json.
TEST_P(Matrix, ProjectLayerMatrixStopsAndAllowsContacts) {
  std::ifstream in(std::string(ORVALEN_SOURCE_DIR) + "/assets/settings/physics.json");
  ASSERT_TRUE(in.good());
  const auto settings = PhysicsSettings::FromJson(Json::parse(in), "settings/physics.json");
  ASSERT_TRUE(settings.ok()) << settings.error();
  world_.SetSettings(settings.value());
  const auto c = GetParam();
  GameObject& floor = Make("Floor", {0, -0.5f});
  floor.SetLayer(c.resting);
  Box(floor, {10, 1});
  GameObject& body = Make("Body", {0, 1});
  body.SetLayer(c.moving);
  Box(body, {1, 1});
  Body(body);
  auto& probe = body.AddComponent<Probe>();
  Frames(60);
  EXPECT_EQ(probe.Count("hit:Floor"), c.touches ? 1 : 0);
  EXPECT_EQ(body.transform().position().y > 0, c.touches);
}

INSTANTIATE_TEST_SUITE_P(Layers, Matrix,
                         ::testing::Values(MatrixCase{8, 11, true},    // hero on ground
                                           MatrixCase{8, 9, true},     // hero and enemy
                                           MatrixCase{13, 11, true},   // shadow hero on ground
                                           MatrixCase{13, 9, false},   // shadow hero passes enemies
                                           MatrixCase{10, 11, true},   // dying enemy on ground
                                           MatrixCase{10, 8, false},   // dying enemy touches only ground
                                           MatrixCase{10, 0, false},
                                           MatrixCase{14, 8, false},   // the hero's shots pass the hero
                                           MatrixCase{14, 9, true},
                                           MatrixCase{0, 0, true}),
                         [](const auto& info) {
                           return "L" + std::to_string(info.param.moving) + "_L" + std::to_string(info.param.resting);
                         });

TEST_F(Contacts, LayerChangedAtRunTimeAppliesFromTheNextStep) {
  PhysicsSettings s;
  s.SetCollides(13, 9, false);
  world_.SetSettings(s);
  GameObject& enemy = Make("Enemy", {0, 0});
  enemy.SetLayer(9);
  Box(enemy, {2, 2}, true);
  GameObject& hero = Make("Hero", {0, 0});
  hero.SetLayer(13);
  Box(hero, {1, 1});
  Body(hero, RigidbodyType2D::Dynamic, 0);
  auto& probe = hero.AddComponent<Probe>();
  Frames(10);
  EXPECT_TRUE(probe.events.empty());
  hero.SetLayer(8);
  Frames(2);
  EXPECT_EQ(probe.events, Events{"enter:Enemy"});
  hero.SetLayer(13);
  Frames(2);
  EXPECT_EQ(probe.events, (Events{"enter:Enemy", "exit:Enemy"}));
}

struct PairCase {
  const char* name;
  int a, b;  // -1: follower (no Rigidbody2D), else a RigidbodyType2D
  bool moveByTransform;
  bool touches;
};
class NonDynamic : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(NonDynamic, OnlyPairsWithADynamicBodyMakeContacts) {
  const auto c = GetParam();
  auto make = [&](const char* name, int type, Vec2 pos, bool trigger) -> GameObject& {
    GameObject& o = Make(name, pos);
    Box(o, {1, 1}, trigger);
    if (type >= 0) Body(o, static_cast<RigidbodyType2D>(type), 0);
    return o;
  };
  GameObject& mover = make("Mover", c.a, {-3, 0}, true);
  make("Still", c.b, {0, 0}, false).AddComponent<Probe>();
  auto& probe = mover.AddComponent<Probe>();
  for (int i = 0; i < 30; ++i) {
    if (c.moveByTransform) mover.transform().Translate({0.1f, 0, 0});
    Frames(1);
  }
  EXPECT_EQ(probe.Count("enter:Still"), c.touches ? 1 : 0) << c.name;
}

constexpr int kFollower = -1, kDynamic = 0, kKinematic = 1, kStatic = 2;
INSTANTIATE_TEST_SUITE_P(
    Pairs, NonDynamic,
    ::testing::Values(PairCase{"follower over static", kFollower, kStatic, true, false},
                      PairCase{"follower over follower", kFollower, kFollower, true, false},
                      PairCase{"kinematic over static", kKinematic, kStatic, true, false},
                      PairCase{"kinematic over kinematic", kKinematic, kKinematic, true, false},
                      PairCase{"follower over dynamic", kFollower, kDynamic, true, true},
                      PairCase{"kinematic over dynamic", kKinematic, kDynamic, true, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A trigger that removes whatever enters it, in the same step as two bodies arrive.
struct Remover : Component {
  int enters = 0, exits = 0;
  void OnTriggerEnter2D(Collider2D& other) override {
    ++enters;
    engine().Destroy(&other.gameObject());
  }
  void OnTriggerExit2D(Collider2D&) override { ++exits; }
};

TEST_F(Contacts, DestroyingTheOtherObjectInsideAHandlerIsSafe) {
  std::vector<Ref<GameObject>> bodies;
  for (int i = 0; i < 3; ++i) {
    GameObject& b = Make("Faller" + std::to_string(i), {-1.0f + i, 3});
    Box(b, {0.5f, 0.5f});
    Body(b);
    b.AddComponent<Probe>();
    // Each also destroys the pit's neighbour and changes its own velocity and layer from its handler.
    struct Meddler : Component {
      void OnTriggerEnter2D(Collider2D&) override {
        GetComponent<Rigidbody2D>()->SetVelocity({0, 50});
        gameObject().SetLayer(5);
      }
    };
    b.AddComponent<Meddler>();
    bodies.emplace_back(&b);
  }
  // Made after the bodies, so the bodies' handlers run first in each pair.
  GameObject& pit = Make("Pit", {0, 0});
  Box(pit, {4, 1}, true);
  auto& remover = pit.AddComponent<Remover>();
  Frames(120);
  for (auto& b : bodies) EXPECT_FALSE(b);
  EXPECT_EQ(remover.enters, 3);
  EXPECT_EQ(remover.exits, 3);  // each destroyed body leaves once
  EXPECT_EQ(world_.bodyCount(), 1);  // the pit's follower
}

struct GoneCase {
  const char* name;
  std::function<void(GameObject& trigger)> act;
  std::function<void(GameObject& trigger)> undo;  // may be empty
};
class GoneMidOverlap : public PhysicsTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(GoneMidOverlap, ExitIsDeliveredOnce) {
  const auto& c = GetParam();
  GameObject& trigger = Make("Trigger", {0, 0});
  Box(trigger, {3, 3}, true);
  auto& triggerProbe = trigger.AddComponent<Probe>();
  GameObject& body = Make("Body", {0, 0});
  Box(body, {1, 1});
  Body(body, RigidbodyType2D::Dynamic, 0);
  auto& probe = body.AddComponent<Probe>();
  Frames(5);
  ASSERT_EQ(probe.events, Events{"enter:Trigger"});
  c.act(trigger);
  Frames(5);
  EXPECT_EQ(probe.events, (Events{"enter:Trigger", "exit:Trigger"})) << c.name;
  if (c.undo) {
    EXPECT_EQ(triggerProbe.Count("exit:Body"), triggerProbe.Count("enter:Body"));
    c.undo(trigger);
    Frames(5);
    EXPECT_EQ(probe.events, (Events{"enter:Trigger", "exit:Trigger", "enter:Trigger"})) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GoneMidOverlap,
    ::testing::Values(
        GoneCase{"destroyed", [](GameObject& t) { t.engine().Destroy(&t); }, nullptr},
        GoneCase{"deactivated", [](GameObject& t) { t.SetActive(false); }, [](GameObject& t) { t.SetActive(true); }},
        GoneCase{"collider disabled", [](GameObject& t) { t.GetComponent<Collider2D>()->SetEnabled(false); },
                 [](GameObject& t) { t.GetComponent<Collider2D>()->SetEnabled(true); }},
        GoneCase{"collider removed", [](GameObject& t) { t.engine().Destroy(t.GetComponent<Collider2D>()); }, nullptr},
        GoneCase{"parent deactivated",
                 [](GameObject& t) {
                   GameObject& holder = t.engine().CreateObject("Holder");
                   t.transform().SetParent(&holder.transform());
                   holder.SetActive(false);
                 },
                 nullptr}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(Contacts, TriggerThatBecomesSolidExitsThenCollides) {
  GameObject& block = Make("Block", {0, 0});
  auto& box = Box(block, {3, 1}, true);
  GameObject& body = Make("Body", {0, 0.6f});
  Box(body, {1, 1});
  Body(body, RigidbodyType2D::Dynamic, 0);
  auto& probe = body.AddComponent<Probe>();
  Frames(5);
  ASSERT_EQ(probe.events, Events{"enter:Block"});
  box.isTrigger = false;
  Frames(5);
  EXPECT_EQ(probe.events, (Events{"enter:Block", "exit:Block", "hit:Block"}));
}

TEST_F(Contacts, ResizingWhileOverlappingReportsNothingNew) {
  // Rebuilding a fixture ends and restarts Box2D's contacts; receivers must not hear about it.
  GameObject& zone = Make("Zone", {0, 0});
  auto& box = Box(zone, {2, 2}, true);
  GameObject& body = Make("Body", {0, 0});
  Box(body, {1, 1});
  Body(body, RigidbodyType2D::Dynamic, 0);
  auto& probe = body.AddComponent<Probe>();
  for (int i = 0; i < 20; ++i) {
    box.SetSize({2.0f + 0.1f * i, 2});
    Frames(1);
  }
  EXPECT_EQ(probe.events, Events{"enter:Zone"});
}

// A body at rest falls asleep; a shape switched on over it, or moved to a layer that now touches what
// it overlaps, must still find its contacts (a standing hero's sword swung at a standing enemy).
TEST_F(Contacts, ShapesSwitchedOnOverASleepingBodyStillFindTheirContacts) {
  Ground();
  GameObject& target = Make("Target", {1.2f, 0.5f});
  Box(target, {1, 1});  // a follower: no body of its own, never moves
  GameObject& hero = Make("Hero", {0, 0.5f});
  Box(hero, {1, 1});
  auto& rb = Body(hero);
  rb.freezeRotation = true;
  GameObject& sword = Make("Sword", {1.0f, 0.5f}, &hero.transform());
  auto& area = Box(sword, {1, 0.6f}, true);
  auto& probe = sword.AddComponent<Probe>();
  area.SetEnabled(false);
  sword.SetActive(false);
  Frames(180);  // the hero settles and sleeps
  ASSERT_TRUE(probe.events.empty());
  sword.SetActive(true);
  area.SetEnabled(true);
  Frames(3);
  EXPECT_EQ(probe.Count("enter:Target"), 1);

  // The same with a layer change: the sword rests on a layer that does not touch the target's, and is
  // moved to one that does while everything sleeps.
  PhysicsSettings s;
  s.SetCollides(15, 0, false);
  world_.SetSettings(s);
  sword.SetLayer(15);
  Frames(180);
  probe.events.clear();
  sword.SetLayer(0);
  Frames(3);
  EXPECT_EQ(probe.Count("enter:Target"), 1) << ::testing::PrintToString(probe.events);
}

}  // namespace
}  // namespace orv::test
