/*
 * Checks how an Animator moves between states: by triggers, conditions, exit times, transitions
 * from any state, and direct calls to Play. Most controllers are JSON text put together from a
 * parameter list, the states made by States() and the transitions under test. The animator starts
 * in the first state listed, "a". Tests set parameters between frames and the next frame acts on
 * them, so a check on the state comes after at least one Frames or RunFrames call.
 */
#include <functional>

#include <gtest/gtest.h>

#include "animation_fixture.h"

namespace orv::test {
namespace {

// No curves and no events, so a state using it only lets time pass. At a length of 1 s, an exit
// time of 0.5 falls at 0.5 s.
constexpr const char* kPose = R"({"length": 1})";

// Gives each name its own state, all with the same clip, in the order passed; the first becomes
// the starting state. Names go into the JSON unescaped, so they must not contain quotes or
// backslashes.
std::string States(std::initializer_list<const char*> names, const char* clip = kPose) {
  std::string s = "[";
  // A size above 1 means a state already follows the opening bracket, so each state but the first
  // gets a comma before it.
  for (const char* n : names) s += std::string(s.size() > 1 ? "," : "") + R"({"name": ")" + n + R"(", "clip": )" + clip + "}";
  return s + "]";
}

TEST_F(AnimationTest, ATriggerTransitionFiresOnceAndConsumesTheTrigger) {
  auto& a = MakeHero(R"({"parameters": [{"name": "go", "type": "trigger"}, {"name": "toC", "type": "trigger"}],
    "states": )" + States({"a", "b", "c"}) + R"(, "transitions": [
      {"from": "a", "to": "b", "conditions": [{"parameter": "go"}]},
      {"from": "b", "to": "c", "conditions": [{"parameter": "go"}]},
      {"from": "b", "to": "a", "conditions": [{"parameter": "toC"}]}]})");
  Frames(1);
  EXPECT_TRUE(a.IsInState("a"));
  a.SetTrigger("go");
  // a -> b and b -> c test the same trigger, so a trigger that outlived its transition would carry
  // the animator on to c.
  Frames(1);
  EXPECT_TRUE(a.IsInState("b"));
  EXPECT_EQ(a.ParametersJson()["go"], false);
  Frames(30);
  EXPECT_TRUE(a.IsInState("b")) << "b -> c needs a new trigger";
  a.SetTrigger("go");
  Frames(1);
  EXPECT_TRUE(a.IsInState("c"));
}

TEST_F(AnimationTest, ATriggerStaysSetUntilATransitionUsesItOrItIsReset) {
  auto& a = MakeHero(R"({"parameters": [{"name": "go", "type": "trigger"}, {"name": "later", "type": "trigger"}],
    "states": )" + States({"a", "b", "c"}) + R"(, "transitions": [
      {"from": "a", "to": "b", "conditions": [{"parameter": "go"}]},
      {"from": "b", "to": "c", "conditions": [{"parameter": "later"}]}]})");
  a.SetTrigger("later");  // nothing in state a tests it
  Frames(20);
  EXPECT_TRUE(a.IsInState("a"));
  EXPECT_EQ(a.ParametersJson()["later"], true);
  a.SetTrigger("go");
  // Both triggers are set by now and b -> c would be ready at once, yet a frame makes a single
  // move: b in this one, c in the next.
  Frames(1);
  EXPECT_TRUE(a.IsInState("b"));
  Frames(1);
  EXPECT_TRUE(a.IsInState("c")) << "the trigger set long before is still there";
  EXPECT_EQ(a.ParametersJson()["later"], false);

  a.Play("a");
  a.SetTrigger("go");
  // Taken back before a frame could test it, so a -> b does not fire even though the trigger had
  // been set.
  a.ResetTrigger("go");
  Frames(5);
  EXPECT_TRUE(a.IsInState("a"));
}

struct ExitRow {
  const char* name;
  const char* clip;
  // exitTime counts clip lengths while step is in seconds: in a 0.5 s clip, an exit time of 1
  // falls at 0.5 s.
  double exitTime, step;
  int framesStillInA;  // after these many frames it has not fired; one more and it has
};
void PrintTo(const ExitRow& r, std::ostream* os) { *os << r.name; }
class ExitTimeTest : public AnimationTest, public ::testing::WithParamInterface<ExitRow> {};

TEST_P(ExitTimeTest, FiresAtOrAfterItsExitTimeNeverBefore) {
  const ExitRow& r = GetParam();
  auto& a = MakeHero(R"({"states": )" + States({"a", "b"}, r.clip) + R"(, "transitions": [
      {"from": "a", "to": "b", "exitTime": )" + std::to_string(r.exitTime) + "}]}");
  RunFrames(r.framesStillInA, r.step);
  EXPECT_TRUE(a.IsInState("a")) << "normalized time " << a.normalizedTime();
  RunFrames(1, r.step);
  EXPECT_TRUE(a.IsInState("b"));
  // Time past the exit is dropped, not handed on: StepsPastIt leaves at 0.6 s for an exit at 0.5,
  // and b still starts at 0.
  EXPECT_DOUBLE_EQ(a.normalizedTime(), 0) << "the new state starts at time 0";
}

// Each row stops one step short of the exit. LandsExactlyOnIt is at 0.375 after three steps and at
// 0.5 after the fourth. In a loop the normalized time goes on counting across passes, so an exit
// time of 1.5 is the middle of the second pass: 1.25 after five steps, 1.5 after the sixth.
INSTANTIATE_TEST_SUITE_P(
    ExitTimes, ExitTimeTest,
    ::testing::Values(ExitRow{"LandsExactlyOnIt", R"({"length": 1})", 0.5, 0.125, 3},
                      ExitRow{"StepsPastIt", R"({"length": 1})", 0.5, 0.3, 1},
                      ExitRow{"EndOfAClipThatHolds", R"({"length": 0.5})", 1, 0.125, 3},
                      ExitRow{"SecondPassOfALoop", R"({"length": 1, "loop": true})", 1.5, 0.25, 5},
                      ExitRow{"PerFrame", R"({"length": 1})", 0.75, 1.0 / 60, 44}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, ExitTimeAndConditionsMustBothHold) {
  auto& a = MakeHero(R"({"parameters": [{"name": "ready", "type": "bool"}], "states": )" + States({"a", "b"}) +
                     R"(, "transitions": [{"from": "a", "to": "b", "exitTime": 0.5,
                        "conditions": [{"parameter": "ready", "equals": true}]}]})");
  a.SetBool("ready", true);
  Frames(20);  // 0.33 s: condition holds, exit time not reached
  EXPECT_TRUE(a.IsInState("a"));
  a.SetBool("ready", false);
  Frames(40);  // 1 s: exit time passed, condition false
  EXPECT_TRUE(a.IsInState("a"));
  a.SetBool("ready", true);
  // The exit time is a threshold that stays passed, not a moment to be caught: the condition comes
  // true about half a second after it and the transition still fires.
  Frames(1);
  EXPECT_TRUE(a.IsInState("b"));
}

struct ConditionRow {
  const char* name;
  const char* conditions;
  // Both act on the same animator, notYet first, and what it sets is still in place when fires
  // runs. AllMustHold relies on that: notYet sets flag, and fires only has to raise count from its
  // default of 1 to 2.
  std::function<void(Animator&)> notYet, fires;
};
void PrintTo(const ConditionRow& r, std::ostream* os) { *os << r.name; }
class ConditionTest : public AnimationTest, public ::testing::WithParamInterface<ConditionRow> {};

TEST_P(ConditionTest, FiresOnlyWhenTheConditionHolds) {
  const ConditionRow& r = GetParam();
  auto& a = MakeHero(R"({"parameters": [{"name": "flag", "type": "bool"}, {"name": "count", "type": "int", "default": 1},
      {"name": "v", "type": "float"}], "states": )" + States({"a", "b"}) +
                     R"(, "transitions": [{"from": "a", "to": "b", "conditions": )" + r.conditions + "}]}");
  // Has to run before the first frame. flag starts out false, so BoolFalse would leave "a" at once
  // if notYet had not set it to true.
  r.notYet(a);
  Frames(4);
  EXPECT_TRUE(a.IsInState("a"));
  r.fires(a);
  Frames(1);
  EXPECT_TRUE(a.IsInState("b"));
}

// The greater and less rows put notYet right on the limit, showing that the comparisons are
// strict: 2 is not greater than 2, and -0.5 is not less than -0.5. In WrongTypeChangesNothing the
// int, trigger and float setters leave a bool parameter as it was.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ConditionTest,
    ::testing::Values(
        ConditionRow{"BoolTrue", R"([{"parameter": "flag", "equals": true}])", [](Animator& a) { a.SetBool("flag", false); },
                     [](Animator& a) { a.SetBool("flag", true); }},
        ConditionRow{"BoolFalse", R"([{"parameter": "flag", "equals": false}])", [](Animator& a) { a.SetBool("flag", true); },
                     [](Animator& a) { a.SetBool("flag", false); }},
        ConditionRow{"IntGreater", R"([{"parameter": "count", "greater": 2}])", [](Animator& a) { a.SetInteger("count", 2); },
                     [](Animator& a) { a.SetInteger("count", 3); }},
        ConditionRow{"IntLess", R"([{"parameter": "count", "less": 0}])", [](Animator& a) { a.SetInteger("count", 0); },
                     [](Animator& a) { a.SetInteger("count", -1); }},
        ConditionRow{"IntEquals", R"([{"parameter": "count", "equals": 4}])", [](Animator& a) { a.SetInteger("count", 5); },
                     [](Animator& a) { a.SetInteger("count", 4); }},
        ConditionRow{"IntNotEqual", R"([{"parameter": "count", "notEqual": 1}])", [](Animator&) {},
                     [](Animator& a) { a.SetInteger("count", 0); }},
        ConditionRow{"FloatLess", R"([{"parameter": "v", "less": -0.5}])", [](Animator& a) { a.SetFloat("v", -0.5f); },
                     [](Animator& a) { a.SetFloat("v", -0.6f); }},
        ConditionRow{"AllMustHold",
                     R"([{"parameter": "flag", "equals": true}, {"parameter": "count", "greater": 1}])",
                     [](Animator& a) { a.SetBool("flag", true); }, [](Animator& a) { a.SetInteger("count", 2); }},
        ConditionRow{"WrongTypeChangesNothing", R"([{"parameter": "flag", "equals": true}])",
                     [](Animator& a) { a.SetInteger("flag", 1); a.SetTrigger("flag"); a.SetFloat("flag", 1); },
                     [](Animator& a) { a.SetBool("flag", true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, AnyStateTransitionsComeFirstAndDoNotRestartTheirOwnTarget) {
  auto& a = MakeHero(R"({"parameters": [{"name": "isDead", "type": "bool"}, {"name": "go", "type": "trigger"}],
    "states": )" + States({"a", "b", "dead"}, R"({"length": 1, "events": [{"time": 0, "operation": "Hit"}]})") +
                     R"(, "transitions": [
      {"from": "a", "to": "b", "conditions": [{"parameter": "go"}]},
      {"from": "any", "to": "dead", "conditions": [{"parameter": "isDead", "equals": true}]}]})");
  Frames(1);
  a.SetTrigger("go");
  a.SetBool("isDead", true);
  // Both transitions are ready in this frame, and the one from "any" wins although a -> b is
  // listed before it.
  Frames(1);
  EXPECT_TRUE(a.IsInState("dead"));
  EXPECT_EQ(a.ParametersJson()["go"], true) << "a transition that did not fire leaves its trigger";
  // isDead stays true, so the condition holds in each of these frames. If the transition could
  // re-enter its own target, dead would start over every frame and fire its event at time 0 again.
  Frames(30);
  EXPECT_TRUE(a.IsInState("dead"));
  EXPECT_EQ(probe_->CountOf("Hit"), 2) << "entered a once and dead once, never restarted";
}

TEST_F(AnimationTest, UnknownParametersAndStatesChangeNothingAndAreLoggedOnce) {
  auto& a = MakeHero(R"({"parameters": [{"name": "flag", "type": "bool"}], "states": )" + States({"a"}) + "}");
  Frames(1);
  a.SetBool("isJumping", true);
  a.SetBool("isJumping", true);
  a.Play("nowhere");
  Frames(2);
  EXPECT_FALSE(a.GetBool("isJumping"));
  EXPECT_TRUE(a.IsInState("a"));
  // Three calls have named the unknown parameter by now, two to set it and one to read it, which
  // gives false.
  EXPECT_EQ(LogLinesWith("no bool parameter \"isJumping\""), 1);
  EXPECT_EQ(LogLinesWith("no state \"nowhere\""), 1);
}

TEST_F(AnimationTest, PlayFromAnEventSwitchesStateWithoutRunningTheOldStatesLaterEvents) {
  struct Jumper : Component {
    void Jump() { GetComponent<Animator>()->Play("b"); }
  };
  // Registered before MakeHero because a controller only loads if the operations its events name
  // are known.
  engine_->registry().Register<Jumper>("Jumper").Operation("Jump", &Jumper::Jump);
  auto& a = MakeHero(R"({"states": [
      {"name": "a", "clip": {"length": 1, "events": [{"time": 0.1, "operation": "Jump"}, {"time": 0.1, "operation": "Hit"}]}},
      {"name": "b", "clip": {"length": 1, "events": [{"time": 0, "operation": "Say", "argument": "b"}]}}]})");
  hero_->AddComponent<Jumper>();
  // 0.2 s passes both events at 0.1. Jump is listed first and calls Play while the animator is
  // still working through the events of a, so Hit, next in line, must be dropped. Entering b fires
  // its event at time 0, the one call the probe records.
  Frames(12);
  EXPECT_TRUE(a.IsInState("b"));
  EXPECT_EQ(probe_->calls, (std::vector<std::string>{"Say:b"}));
}

}  // namespace
}  // namespace orv::test
