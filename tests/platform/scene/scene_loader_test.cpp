// Bad scene data: each kind of fault gives one clear error naming the file, the object and the field,
// and nothing of the scene is loaded.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace orv {
namespace {

// Scene files are written to the test's assets folder and read through LoadNow, which returns its
// Status within the call, so no frame has to run. Target and Route between them cover the field
// kinds under test: number, vector, object reference, asset, list and list of records. Good data
// is checked value by value, while bad data must give the expected error text and leave the scene
// loaded before it untouched. The template case goes through Instantiate and the log instead.
struct Target : Component {
  float speed = 0;
  Vec2 size{1, 1};
  Ref<GameObject> buddy;
  Asset<Prefab> effect;
  std::vector<int> steps;
};

// A plain record, not a component, so it is not registered by name. Its static Describe lists the
// fields that may appear in each element of Route's points.
struct Waypoint {
  std::string label;
  float x = 0;
  static void Describe(FieldSet<Waypoint>& f) { f.Field("label", &Waypoint::label).Field("x", &Waypoint::x); }
};
struct Route : Component {
  std::vector<Waypoint> points;
};

class SceneFiles : public test::EngineTest {
 protected:
  SceneFiles() {
    engine_->registry().Register<Target>("Target")
        .Field("speed", &Target::speed)
        .Field("size", &Target::size)
        .Field("buddy", &Target::buddy)
        .Field("effect", &Target::effect)
        .Field("steps", &Target::steps);
    engine_->registry().Register<Route>("Route").Field("points", &Route::points);
    WriteAsset("Resources/Prefabs/Spark.json", R"({"name": "Spark"})");
    // Keeper stands for the scene already loaded, which a failed load must leave in place.
    WriteAsset("scenes/good.json", R"({"objects": [{"name": "Keeper"}]})");
  }
};

TEST_F(SceneFiles, GoodDataFillsEveryKindOfField) {
  // Object "a" refers to "b", which comes later in the list, so a reference has to work whatever
  // the order of the objects.
  WriteAsset("scenes/full.json", R"({"objects": [
    {"id": "a", "name": "A", "components": [{"type": "Target", "speed": 2.5, "size": [3, 4],
      "buddy": {"ref": "b"}, "effect": "Prefabs/Spark", "steps": [1, 2, 3]},
      {"type": "Route", "points": [{"label": "start", "x": 1}, {"label": "end", "x": 9}]}]},
    {"id": "b", "name": "B", "template": "Prefabs/Spark"}]})");
  ASSERT_TRUE(engine_->sceneManager().LoadNow("full").ok());
  auto* t = engine_->Find("A")->GetComponent<Target>();
  EXPECT_FLOAT_EQ(t->speed, 2.5f);
  EXPECT_EQ(t->size, (Vec2{3, 4}));
  EXPECT_EQ(t->buddy.get(), engine_->Find("B"));
  ASSERT_TRUE(t->effect);
  EXPECT_EQ(t->effect->path, "Prefabs/Spark");
  EXPECT_EQ(t->steps, (std::vector<int>{1, 2, 3}));
  auto* r = engine_->Find("A")->GetComponent<Route>();
  // The size is asserted, not just expected, because the lines below index into the list.
  ASSERT_EQ(r->points.size(), 2u);
  EXPECT_EQ(r->points[1].label, "end");
  EXPECT_FLOAT_EQ(r->points[1].x, 9);
}

TEST_F(SceneFiles, EachKindOfBadDataGivesItsNamedErrorAndLoadsNothing) {
  // An error must contain every text in mustContain, and what names the row in failure messages.
  struct Row {
    const char* what;
    const char* json;
    std::vector<std::string> mustContain;
  };
  // The texts say scenes/bad.json as a placeholder, and the loop puts in the name of the file that
  // the row really wrote.
  const Row rows[] = {
      {"malformed JSON", R"({"objects": [ {"name": "X" ]})", {"scenes/bad.json", "malformed JSON"}},
      {"unknown component type", R"({"objects": [{"id": 7, "name": "Goal", "components": [{"type": "Gaol"}]}]})",
       {"scenes/bad.json", "object \"Goal\" (id 7)", "Gaol: unknown component type"}},
      {"unknown field", R"({"objects": [{"name": "Goal", "components": [{"type": "Target", "sped": 1}]}]})",
       {"object \"Goal\"", "Target.sped: unknown field"}},
      {"wrong field type", R"({"objects": [{"id": 12, "name": "Goal", "components": [{"type": "Target", "size": 3}]}]})",
       {"scenes/bad.json: object \"Goal\" (id 12), Target.size: expected [x, y]"}},
      {"wrong type in a list", R"({"objects": [{"name": "G", "components": [{"type": "Target", "steps": [1, "two"]}]}]})",
       {"Target.steps: [1]: expected an integer"}},
      {"wrong type in a record", R"({"objects": [{"name": "G", "components": [{"type": "Route", "points": [{"label": 5}]}]}]})",
       {"Route.points: [0]: label: expected a text"}},
      {"reference to a missing id", R"({"objects": [{"name": "G", "components": [{"type": "Target", "buddy": {"ref": "nobody"}}]}]})",
       {"object \"G\"", "Target.buddy: reference to a missing id \"nobody\""}},
      {"missing template", R"({"objects": [{"name": "Hero", "template": "Prefabs/Heroes/Nobody"}]})",
       {"object \"Hero\"", "missing template \"Prefabs/Heroes/Nobody\""}},
      {"missing template asset field", R"({"objects": [{"name": "G", "components": [{"type": "Target", "effect": "Prefabs/Nothing"}]}]})",
       {"Target.effect: missing template \"Prefabs/Nothing\""}},
      {"unknown object key", R"({"objects": [{"name": "G", "colour": "red"}]})", {"object \"G\", colour: unknown field"}},
      {"bad transform", R"({"objects": [{"name": "G", "transform": {"position": "left"}}]})",
       {"object \"G\", transform.position: expected [x, y] or [x, y, z]"}},
      {"not a scene", R"([1, 2])", {"scenes/bad.json: a scene is {\"objects\": [...]}"}},
  };
  ASSERT_TRUE(engine_->sceneManager().LoadNow("good").ok());
  // Counted after the good scene is in, so that Keeper is part of the number each failed load must
  // leave unchanged.
  const size_t objectsBefore = engine_->objectCount();
  // The loop variable has to stay a reference into rows, since the file name comes from its
  // distance to the start of the array: the first row gives bad_0, the fourth bad_3.
  for (const auto& r : rows) {
    // Every row reads its own file: the cache would otherwise keep the first parse.
    const std::string name = std::string("bad_") + std::to_string(&r - rows);
    WriteAsset("scenes/" + name + ".json", r.json);
    const Status s = engine_->sceneManager().LoadNow(name);
    ASSERT_FALSE(s.ok()) << r.what;
    // Taken by value because the text may be changed below, while the rows are const.
    for (std::string expected : r.mustContain) {
      const auto p = expected.find("scenes/bad.json");
      // 15 is the length of "scenes/bad.json". For the fourth row the wanted text then begins with
      // "scenes/bad_3.json: object".
      if (p != std::string::npos) expected.replace(p, 15, "scenes/" + name + ".json");
      EXPECT_NE(s.error().find(expected), std::string::npos) << r.what << "\n  error: " << s.error() << "\n  wanted: " << expected;
    }
    EXPECT_EQ(engine_->objectCount(), objectsBefore) << r.what << ": something was left behind";
    // The count alone would miss a swap of Keeper for one new object, so Keeper is looked up too.
    EXPECT_NE(engine_->Find("Keeper"), nullptr) << r.what;
  }
}

TEST_F(SceneFiles, TemplateThatContainsItselfIsRefused) {
  // The child names the very template it is part of, so building it without a check would never
  // end. The refusal shows as a null result and a log entry.
  WriteAsset("Resources/Prefabs/Loop.json", R"({"name": "Loop", "children": [{"template": "Prefabs/Loop"}]})");
  EXPECT_EQ(engine_->Instantiate("Prefabs/Loop", {0, 0, 0}), nullptr);
  EXPECT_TRUE(engine_->log().Contains("contains itself"));
}

}  // namespace
}  // namespace orv
