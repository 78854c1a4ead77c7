// Physics from scene files, fresh worlds on single-mode loads, and determinism.
#include <cstring>

#include "physics_fixture.h"

namespace orv::test {
namespace {

using SceneData = PhysicsTest;

// The hero's zero friction lets its starting x velocity of 1 survive sliding on the ground, and
// its box offset of 1 on a height of 2 puts the bottom edge at the object's origin. Ground, ramp
// and coin carry no Rigidbody2D, while the wall names a static one, so both ways of placing
// unmoving shapes are loaded. The values here are tied to the numbers checked in the test below.
constexpr const char* kLevel = R"({"objects": [
  {"id": "ground", "name": "Ground", "layer": 11, "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider2D", "size": [40, 1]}]},
  {"id": "ramp", "name": "Ramp", "transform": {"position": [8, 0, 0]},
   "components": [{"type": "PolygonCollider2D", "points": [[-1, 0], [1, 0], [1, 1], [-1, 1]]}]},
  {"id": "hero", "name": "Hero", "layer": 8, "transform": {"position": [0, 4, 0]},
   "components": [{"type": "Rigidbody2D", "bodyType": "dynamic", "gravityScale": 2, "freezeRotation": true,
                   "interpolate": true, "velocity": [1, 0]},
                  {"type": "BoxCollider2D", "size": [1, 2], "offset": [0, 1], "friction": 0}],
   "children": [{"id": "feet", "name": "Feet", "transform": {"position": [0, 0, 0]},
                 "components": [{"type": "CircleCollider2D", "radius": 0.2, "isTrigger": true}]}]},
  {"id": "coin", "name": "Coin", "transform": {"position": [3, 1, 0]},
   "components": [{"type": "CircleCollider2D", "radius": 0.5, "isTrigger": true}]},
  {"id": "crate", "name": "Crate", "transform": {"position": [-3, 2, 0], "rotation": 10},
   "components": [{"type": "Rigidbody2D", "mass": 3}, {"type": "BoxCollider2D"}]},
  {"id": "wall", "name": "Wall", "transform": {"position": [-8, 0, 0]},
   "components": [{"type": "Rigidbody2D", "bodyType": "static"},
                  {"type": "EdgeCollider2D", "points": [[0, 0], [0, 5]]}]}
]})";

TEST_F(SceneData, CollidersAndBodiesComeFromSceneFiles) {
  AddScene("Level", kLevel);
  ASSERT_TRUE(engine_->sceneManager().LoadNow("Level").ok());
  Frames(60);
  GameObject* hero = engine_->Find("Hero");
  ASSERT_NE(hero, nullptr);
  auto* rb = hero->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(hero->transform().position().y, 0.0f, 0.02f);  // the box's offset puts its bottom at the origin
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
  // The feet have a collider but no Rigidbody2D, so their collider attaches to the nearest body
  // above them, the hero's.
  EXPECT_EQ(hero->GetComponentInChildren<CircleCollider2D>()->attachedRigidbody(), rb);
  EXPECT_TRUE(engine_->Find("Coin")->GetComponent<Collider2D>()->isInWorld());
  // Ground, ramp, coin and the feet's... the feet ride the hero: bodies are ground, ramp, hero, coin,
  // crate and wall.
  EXPECT_EQ(world_.bodyCount(), 6);
  // The ray drops from y = 10 to y = -10 at x = -3, crossing the crate and then the ground beneath
  // it, so getting the crate shows that the nearest hit is returned.
  auto hit = world_.Raycast({-3, 10}, {0, -1}, 20);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->gameObject(), engine_->Find("Crate"));
  // The coin is a trigger, and with no mask given the query still finds it.
  EXPECT_EQ(world_.OverlapCircle({3, 1}, 0.1f), engine_->Find("Coin")->GetComponent<Collider2D>());
  // The mask keeps only layer 11, the ground's. The coin has no layer in the scene, and the circle
  // reaches down to y = 0.9 while the ground's top is at y = 0, so nothing is left to find.
  EXPECT_EQ(world_.OverlapCircle({3, 1}, 0.1f, 1u << 11), nullptr);
}

TEST_F(SceneData, BadFieldsAreLoadErrorsWithTheirPlace) {
  struct Row {
    const char* component;
    const char* message;
  };
  // The last row is a misspelt key: an unknown field has to fail the load instead of leaving the
  // collider silently solid.
  const Row rows[] = {
      {R"({"type": "Rigidbody2D", "bodyType": "wobbly"})", "Rigidbody2D.bodyType: expected \"dynamic\""},
      {R"({"type": "BoxCollider2D", "size": 2})", "BoxCollider2D.size"},
      {R"({"type": "CircleCollider2D", "radius": "big"})", "CircleCollider2D.radius"},
      {R"({"type": "EdgeCollider2D", "points": [[0, 0], [1]]})", "EdgeCollider2D.points"},
      {R"({"type": "BoxCollider2D", "isTriger": true})", "isTriger"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.component);
    // Each row is spliced into a one-object scene under the same scene name, so every pass
    // replaces the previous source. The error must name both the object, "Thing", and the field,
    // because a component type alone would not locate the mistake in a large scene.
    AddScene("Bad", std::string(R"({"objects": [{"id": "x", "name": "Thing", "components": [)") + row.component + "]}]}");
    auto s = engine_->sceneManager().LoadNow("Bad");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().find("Thing"), std::string::npos) << s.error();
    EXPECT_NE(s.error().find(row.message), std::string::npos) << s.error();
  }
}

// Every body's state, bit for bit.
uint64_t Hash(Engine& engine) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](float f) {
    uint32_t bits;
    // Copying the bits compares floats without tolerance: even 0 and -0 hash differently.
    std::memcpy(&bits, &f, sizeof bits);
    // Multiplying after each xor makes the result depend on order, so two runs match only if their
    // bodies are also visited in the same order. Unsigned overflow simply wraps.
    h = (h ^ bits) * 1099511628211ull;
  };
  for (auto* rb : engine.FindObjectsOfType<Rigidbody2D>()) {
    mix(rb->position().x);
    mix(rb->position().y);
    mix(rb->rotation());
    mix(rb->velocity().x);
    mix(rb->velocity().y);
    mix(rb->angularVelocity());
  }
  return h;
}

std::string PileScene() {
  std::string objects = R"({"id": "g", "name": "Ground", "transform": {"position": [0, -0.5, 0]},
                           "components": [{"type": "BoxCollider2D", "size": [30, 1]}]})";
  for (int i = 0; i < 40; ++i) {
    // Positions come from integer arithmetic, not a random source, so each call builds the same
    // text. For i = 1, 37 % 11 = 4 gives x = -0.7 and y = 1.7. Across the pile x stays within -2.5
    // to 2.0, well inside the 30-wide ground.
    const float x = static_cast<float>((i * 37) % 11) * 0.45f - 2.5f, y = 1.0f + static_cast<float>(i) * 0.7f;
    // Each fragment starts with a comma because the ground is already first in the list. Multiples
    // of 3 become circles and the rest boxes; either choice closes its own component, and the
    // final "]}" closes the component list and the object.
    objects += R"(, {"id": "b)" + std::to_string(i) + R"(", "name": "Box", "transform": {"position": [)" +
               std::to_string(x) + ", " + std::to_string(y) + R"(, 0], "rotation": )" + std::to_string(i * 13) +
               R"(}, "components": [{"type": "Rigidbody2D"}, {"type": )" +
               (i % 3 ? R"("BoxCollider2D", "size": [0.8, 0.6]})" : R"("CircleCollider2D", "radius": 0.4})") + "]}";
  }
  return R"({"objects": [)" + objects + "]}";
}

TEST_F(SceneData, SameSceneGivesIdenticalBodyStatesInTwoEngines) {
  auto run = [](Engine& e) {
    AddPhysics(e);
    e.sceneManager().SetSceneSource("Pile", Json::parse(PileScene()));
    EXPECT_TRUE(e.sceneManager().LoadNow("Pile").ok());
    for (int i = 0; i < 240; ++i) e.RunFrame(kFrame);
    return Hash(e);
  };
  // Both engines exist before either runs, so state shared between them could show up as a
  // different hash.
  Engine a(EngineOptions{assets_.path(), 1, false});
  Engine b(EngineOptions{assets_.path(), 1, false});
  const uint64_t first = run(a);
  EXPECT_EQ(first, run(b));
  // And a single-mode reload in the first engine starts from a fresh world: the same run again.
  a.sceneManager().LoadScene("Pile");
  // This frame still steps the old pile, so it is not counted; the 240 frames after it match the
  // count in run().
  a.RunFrame(kFrame);  // the load happens at the end of this frame
  for (int i = 0; i < 240; ++i) a.RunFrame(kFrame);
  EXPECT_EQ(Hash(a), first);
}

TEST_F(SceneData, PersistentBodySurvivesASingleLoadIntoTheNewWorld) {
  AddScene("Empty", R"({"objects": [{"id": "g", "name": "Ground", "transform": {"position": [0, -0.5, 0]},
                        "components": [{"type": "BoxCollider2D", "size": [30, 1]}]}]})");
  // Loaded before the keeper exists, so the later LoadScene is the only load it has to survive.
  ASSERT_TRUE(engine_->sceneManager().LoadNow("Empty").ok());
  GameObject& keeper = Make("Keeper", {0, 5});
  Box(keeper, {1, 1});
  Body(keeper);
  auto& probe = keeper.AddComponent<Probe>();
  engine_->DontDestroyOnLoad(keeper);
  Frames(120);
  EXPECT_NEAR(keeper.transform().position().y, 0.5f, 0.02f);
  // Lifting the keeper off the old ground makes it fall again, so the second landing is a separate
  // hit.
  keeper.transform().SetPosition({0, 3, 0});
  engine_->sceneManager().LoadScene("Empty");
  Frames(120);
  EXPECT_NEAR(keeper.transform().position().y, 0.5f, 0.02f);  // fell onto the new scene's ground
  EXPECT_EQ(probe.Count("hit:Ground"), 2);
  // The keeper and the new ground; the old ground's body must be gone.
  EXPECT_EQ(world_.bodyCount(), 2);
}

}  // namespace
}  // namespace orv::test
