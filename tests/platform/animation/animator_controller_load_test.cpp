/*
 * Checks how animator controllers are loaded from JSON assets, above all that a bad one is refused
 * with an error precise enough to find the mistake. A table of bad controllers drives one
 * parameterised test, which writes each text as an asset, loads it and searches the error for the
 * file and the place inside it. The tests after the table cover a path that leaves the resources,
 * and controllers reached through a scene file, one good and one bad. Clip events are checked
 * against the operations that the AnimationTest fixture registers, so the rows about operations
 * depend on its probe components.
 */
#include <gtest/gtest.h>

#include "animation_fixture.h"

namespace orv::test {
namespace {

// One row of the table. The name serves as the asset's file name and as the test's name suffix, so
// it must be unique and hold only characters that GoogleTest accepts in test names: letters,
// digits and underscores.
struct BadRow {
  const char* name;
  const char* controller;   // text of Resources/Anim/<name>.controller.json
  const char* expected;     // the error names this place (after the file)
  const char* clipText = nullptr;  // text of Resources/Anim/Clip<name>.clip.json, when used
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadRow's namespace.
// Without it a failing row would be printed as the raw bytes of its pointers.
void PrintTo(const BadRow& r, std::ostream* os) { *os << r.name; }

// Joins the engine and asset helpers of AnimationTest with the row as parameter. GoogleTest builds
// a new fixture for every row, so the fixture's members start afresh each time.
class BadControllerTest : public AnimationTest, public ::testing::WithParamInterface<BadRow> {};

// Passes when the load fails and the error contains both the expected file and the expected place.
// The two are searched for separately, so the wording around them may change without breaking the
// rows.
TEST_P(BadControllerTest, FailsNamingTheFileAndTheField) {
  const BadRow& r = GetParam();
  const std::string file = std::string("Resources/Anim/") + r.name + ".controller.json";
  WriteAsset(file, r.controller);
  // Has to be written before the load, because loading the controller also reads the clip it
  // names.
  if (r.clipText) WriteAsset(std::string("Resources/Anim/Clip") + r.name + ".clip.json", r.clipText);
  // The asset path leaves out the "Resources/" folder and the ".controller.json" ending, both of
  // which the file written above has.
  auto loaded = engine_->assets().LoadAsset<AnimatorController>(std::string("Anim/") + r.name);
  ASSERT_FALSE(loaded.ok());
  // A fault inside a separate clip file must be reported against that file, not against the
  // controller that refers to it. The place then starts at the clip's own root, as in
  // "curves[0].keys[0].time", with no "states[0].clip" in front.
  const std::string where = r.clipText ? std::string("Resources/Anim/Clip") + r.name + ".clip.json" : file;
  EXPECT_NE(loaded.error().find(where), std::string::npos) << loaded.error();
  EXPECT_NE(loaded.error().find(r.expected), std::string::npos) << loaded.error();
}

// Wraps a clip in a controller with the single state "a". It works by joining adjacent string
// literals, so the argument must itself be a literal holding JSON: S("3") gives a clip that is the
// number 3, and a path needs its own escaped quotes.
#define S(clip) R"({"states": [{"name": "a", "clip": )" clip "}]}"
// Rows run roughly in the order of the format: the file, parameters, states, clips, events,
// transitions. Places count from zero and point at the offending entry, so of two keys at times 1
// and 0.5 it is keys[1] that is named. The name "any" is refused for a state because transitions
// use it as a source. "Explod" misses the registered "Explode" by a letter, and "Count" is
// registered only with an integer argument, so the text "many" does not fit. A new row needs a new
// name, and a clip text only when the fault lies in a separate clip file.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadControllerTest,
    ::testing::Values(
        BadRow{"Malformed", R"({"states": [)", "malformed JSON"},
        BadRow{"NoStates", R"({})", "states: missing"},
        BadRow{"EmptyStates", R"({"states": []})", "states: a controller needs at least one state"},
        BadRow{"UnknownKey", R"({"states": [{"name": "a", "clip": {}}], "stats": 1})", "stats: unknown field"},
        BadRow{"BadParameterType", R"({"parameters": [{"name": "x", "type": "boolean"}], "states": [{"name": "a", "clip": {}}]})",
               "parameters[0].type: expected \"bool\""},
        BadRow{"IntDefaultNotInteger", R"({"parameters": [{"name": "x", "type": "int", "default": 1.5}], "states": [{"name": "a", "clip": {}}]})",
               "parameters[0].default: expected an integer"},
        BadRow{"SecondParameter", R"({"parameters": [{"name": "x", "type": "bool"}, {"name": "x", "type": "int"}], "states": [{"name": "a", "clip": {}}]})",
               "parameters[1].name: a second parameter \"x\""},
        BadRow{"StateNamedAny", R"({"states": [{"name": "any", "clip": {}}]})", "states[0].name:"},
        BadRow{"SecondState", R"({"states": [{"name": "a", "clip": {}}, {"name": "a", "clip": {}}]})", "states[1].name: a second state"},
        BadRow{"ClipNotText", S("3"), "states[0].clip: expected a clip path"},
        BadRow{"MissingClipFile", S("\"Anim/Nope\""), "states[0].clip: missing animation clip \"Anim/Nope\""},
        BadRow{"ClipPathEscapes", S("\"../secret\""), "states[0].clip: \"../secret\": not a resource path"},
        BadRow{"NegativeSpeed", R"({"states": [{"name": "a", "clip": {}, "speed": -1}]})", "states[0].speed: must not be negative"},
        BadRow{"UnknownProperty", S(R"({"curves": [{"property": "position.z", "keys": [{"time": 0, "value": 1}]}]})"),
               "states[0].clip.curves[0].property: unknown property \"position.z\""},
        BadRow{"EnabledOfUnknownType", S(R"({"curves": [{"property": "Nope.enabled", "keys": [{"time": 0, "value": true}]}]})"),
               "states[0].clip.curves[0].property: unknown property \"Nope.enabled\""},
        BadRow{"NoKeys", S(R"({"curves": [{"property": "rotation", "keys": []}]})"),
               "states[0].clip.curves[0].keys: a curve needs at least one key"},
        BadRow{"KeysOutOfOrder", S(R"({"curves": [{"property": "rotation", "keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}]})"),
               "states[0].clip.curves[0].keys[1].time: keys must be in time order"},
        BadRow{"KeyValueNotNumber", S(R"({"curves": [{"property": "scale.x", "keys": [{"time": 0, "value": "big"}]}]})"),
               "states[0].clip.curves[0].keys[0].value: expected a number"},
        BadRow{"ActiveValueNotBool", S(R"({"curves": [{"property": "active", "keys": [{"time": 0, "value": "yes"}]}]})"),
               "states[0].clip.curves[0].keys[0].value: expected true or false"},
        BadRow{"BadInterpolation", S(R"({"curves": [{"property": "rotation", "interpolation": "cubic", "keys": [{"time": 0, "value": 0}]}]})"),
               "states[0].clip.curves[0].interpolation: expected \"linear\" or \"constant\""},
        BadRow{"LengthShorterThanKeys", S(R"({"length": 0.5, "curves": [{"property": "rotation", "keys": [{"time": 1, "value": 0}]}]})"),
               "states[0].clip.length: shorter than its last key or event"},
        BadRow{"UnknownOperation", S(R"({"events": [{"time": 0, "operation": "Explod"}]})"),
               "states[0].clip.events[0].operation: no registered component has the operation \"Explod\""},
        BadRow{"ArgumentNoOperationTakes", S(R"({"events": [{"time": 0, "operation": "Count", "argument": "many"}]})"),
               "states[0].clip.events[0].argument: Count takes an integer"},
        BadRow{"EventWithoutTime", S(R"({"events": [{"operation": "Hit"}]})"), "states[0].clip.events[0].time: missing"},
        BadRow{"UnknownDefaultState", R"({"states": [{"name": "a", "clip": {}}], "defaultState": "idle"})",
               "defaultState: no state \"idle\""},
        BadRow{"TransitionToUnknownState", R"({"states": [{"name": "a", "clip": {}}], "transitions": [{"from": "a", "to": "jmup", "exitTime": 1}]})",
               "transitions[0].to: no state \"jmup\""},
        BadRow{"ConditionUnknownParameter", R"({"states": [{"name": "a", "clip": {}}], "transitions": [{"from": "any", "to": "a", "conditions": [{"parameter": "isWalkin", "equals": true}]}]})",
               "transitions[0].conditions[0].parameter: no parameter \"isWalkin\""},
        BadRow{"TriggerWithComparison", R"({"parameters": [{"name": "go", "type": "trigger"}], "states": [{"name": "a", "clip": {}}], "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "go", "equals": true}]}]})",
               "transitions[0].conditions[0]: a trigger condition has no comparison"},
        BadRow{"BoolWithoutEquals", R"({"parameters": [{"name": "b", "type": "bool"}], "states": [{"name": "a", "clip": {}}], "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "b", "greater": 0}]}]})",
               "transitions[0].conditions[0]: a bool condition needs \"equals\""},
        BadRow{"IntComparedWithFraction", R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "a", "clip": {}}], "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "n", "greater": 0.5}]}]})",
               "transitions[0].conditions[0].greater: expected an integer"},
        BadRow{"TwoComparisons", R"({"parameters": [{"name": "v", "type": "float"}], "states": [{"name": "a", "clip": {}}], "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "v", "greater": 0, "less": 1}]}]})",
               "transitions[0].conditions[0]: a condition has one comparison"},
        BadRow{"NeitherConditionsNorExitTime", R"({"states": [{"name": "a", "clip": {}}], "transitions": [{"from": "a", "to": "a"}]})",
               "transitions[0]: a transition needs conditions or an exit time"},
        BadRow{"NegativeExitTime", R"({"states": [{"name": "a", "clip": {}}], "transitions": [{"from": "a", "to": "a", "exitTime": -1}]})",
               "transitions[0].exitTime: must not be negative"},
        BadRow{"BadClipFileNamesTheClip", S("\"Anim/ClipBadClipFileNamesTheClip\""), "curves[0].keys[0].time: missing",
               R"({"curves": [{"property": "rotation", "keys": [{"value": 1}]}]})"}),
    [](const auto& info) { return std::string(info.param.name); });
#undef S

// The path itself is at fault here, so no asset is written first and the error is matched on its
// reason alone. The ClipPathEscapes row holds clip paths inside a controller to the same rule.
TEST_F(AnimationTest, AControllerPathThatLeavesTheResourcesIsRefused) {
  auto loaded = engine_->assets().LoadAsset<AnimatorController>("../scenes/x");
  ASSERT_FALSE(loaded.ok());
  EXPECT_NE(loaded.error().find("not a resource path"), std::string::npos) << loaded.error();
}

// Follows the whole chain of references: the scene names the controller, and the controller names
// the clip, each by resource path. No default state is given, so the animator has to begin in the
// only state there is.
TEST_F(AnimationTest, AnAnimatorInASceneFileLoadsItsControllerByPathAndShowsItsState) {
  WriteAsset("Resources/Anim/Walk.clip.json",
             R"({"length": 1, "loop": true, "curves": [{"property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]}]})");
  WriteAsset("Resources/Anim/Walker.controller.json",
             R"({"parameters": [{"name": "isWalking", "type": "bool", "default": true}],
                 "states": [{"name": "walk", "clip": "Anim/Walk"}]})");
  AddScene("s", R"({"objects": [{"id": "w", "name": "Walker", "components": [{"type": "Animator", "controller": "Anim/Walker"}]}]})");
  ASSERT_TRUE(engine_->sceneManager().LoadNow("s").ok());
  // At 60 frames a second this is half a second, the middle of the one-second clip. The rotation,
  // running from 0 to 10, should then be 5.
  Frames(30);
  auto* a = engine_->Find("Walker")->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  const TypeInfo* type = engine_->registry().Find("Animator");
  // Reads a value through the state fields registered for the Animator type, so the test sees what
  // the registry reports and not the animator's own members. A name that is not registered gives
  // an empty Json, which matches none of the expected values.
  auto field = [&](const char* n) {
    for (const auto& f : type->state)
      if (f.name == n) return f.write(static_cast<const Component*>(a));
    return Json();
  };
  EXPECT_EQ(field("state"), "walk");
  EXPECT_NEAR(field("normalizedTime").get<double>(), 0.5, 1e-3);
  // Nothing sets the parameter, so true can only come from the default in the controller file.
  EXPECT_EQ(field("parameters")["isWalking"], true);
  // Compared with a tolerance because the time is a sum of 30 floating-point frame steps.
  EXPECT_NEAR(engine_->Find("Walker")->transform().localRotation(), 5, 1e-3);
}

// A controller that fails to load fails the scene that uses it, instead of leaving an animator
// without a controller.
TEST_F(AnimationTest, ASceneWithABadControllerDoesNotLoad) {
  WriteAsset("Resources/Anim/Broken.controller.json", R"({"states": [{"name": "a", "clip": 1}]})");
  AddScene("s", R"({"objects": [{"id": "w", "name": "Walker", "components": [{"type": "Animator", "controller": "Anim/Broken"}]}]})");
  auto status = engine_->sceneManager().LoadNow("s");
  ASSERT_FALSE(status.ok());
  // Here file and place are matched as one string, so the scene's error must carry the
  // controller's error through with both parts joined.
  EXPECT_NE(status.error().find("Resources/Anim/Broken.controller.json: states[0].clip"), std::string::npos) << status.error();
  // The failed load must not leave behind objects from the scene, even though the Walker entry is
  // itself well formed.
  EXPECT_EQ(engine_->Find("Walker"), nullptr);
}

}  // namespace
}  // namespace orv::test
