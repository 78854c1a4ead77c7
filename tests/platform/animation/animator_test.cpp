/*
 * Steps an Animator through clips written as JSON and checks what they do to a small hero with a
 * child called Body. Each test builds the hero from a controller string, advances a number of
 * frames, then reads back transforms, active flags, recorded calls or log lines. Clip time is the
 * sum of the scaled frame steps, so expected values follow from frames / 60 or frames * step.
 * MakeHero has to come before anything that touches the hero or its parts.
 */
#include <gtest/gtest.h>

#include "animation_fixture.h"

namespace orv::test {
namespace {

// x goes linearly 0 -> 10 over the clip's second; the child's y steps 0, 4, 8 at 0, 0.5, 1.
constexpr const char* kMoveClip = R"({"length": 1, "curves": [
  {"property": "position.x", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]},
  {"path": "Body", "property": "position.y", "interpolation": "constant",
   "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 4}, {"time": 1, "value": 8}]}]})";

TEST_F(AnimationTest, PlaysKeyedPositionsWithLinearAndStepInterpolation) {
  MakeHero(OneState(kMoveClip));
  struct Row {
    int frame;  // frames since the animator was made, each 1/60 s
    float x, bodyY;
  };
  // Frame 27 is 0.45 s, so x is 4.5 and the stepped y is still 0; frame 33 is 0.55 s, past the key
  // at 0.5, so y is 4. Frame 90 is 1.5 s, past the end of a clip that does not loop, where both
  // curves hold their last key.
  const Row rows[] = {{1, 10.0f / 60, 0}, {12, 2, 0}, {27, 4.5f, 0}, {33, 5.5f, 4}, {54, 9, 4}, {90, 10, 8}};
  int done = 0;
  for (const Row& r : rows) {
    // Frames advances by a count rather than to an absolute frame, so the rows must stay in
    // ascending order.
    Frames(r.frame - done);
    done = r.frame;
    EXPECT_NEAR(hero_->transform().localPosition().x, r.x, 1e-3) << "frame " << r.frame;
    EXPECT_NEAR(body_->transform().localPosition().y, r.bodyY, 1e-3) << "frame " << r.frame;
    EXPECT_NEAR(body_->transform().localPosition().x, 0, 1e-6) << "the child's own x is not keyed";
  }
}

TEST_F(AnimationTest, PerKeyInterpolationOverridesTheCurve) {
  // Linear from 0 to 1, then a step that holds 2 until the key at 2 s.
  MakeHero(OneState(R"({"curves": [{"property": "rotation", "keys": [
    {"time": 0, "value": 0}, {"time": 1, "value": 90, "interpolation": "constant"},
    {"time": 2, "value": 180}]}]})"));
  // 0.5 s is halfway along the linear segment: 90 * 0.5 = 45.
  Frames(30);
  EXPECT_NEAR(hero_->transform().localRotation(), 45, 1e-2);
  // 1.5 s in all. A key's interpolation governs the segment that starts at it, so 90 holds here
  // where a linear segment would give 135.
  Frames(60);
  EXPECT_NEAR(hero_->transform().localRotation(), 90, 1e-6);
}

struct EventRow {
  const char* name;
  double step;  // real (and game) seconds a frame
  int frames;
  // Both in seconds of clip time.
  double eventTime, length;
  bool loop;
  int expected;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the row's namespace;
// without it a failure prints the row as raw bytes.
void PrintTo(const EventRow& r, std::ostream* os) { *os << r.name; }

class AnimationEventTest : public AnimationTest, public ::testing::WithParamInterface<EventRow> {};

TEST_P(AnimationEventTest, FiresOncePerPassOfItsTime) {
  const EventRow& r = GetParam();
  // std::to_string writes six decimals, so a time that needs more would be rounded before the
  // animator sees it.
  MakeHero(OneState(R"({"length": )" + std::to_string(r.length) + R"(, "loop": )" + (r.loop ? "true" : "false") +
                    R"(, "events": [{"time": )" + std::to_string(r.eventTime) + R"(, "operation": "Hit"}]})"));
  RunFrames(r.frames, r.step);
  EXPECT_EQ(probe_->CountOf("Hit"), r.expected);
}

// Eight steps of 0.25 s reach 2 s, two passes of a 1 s loop. An event at 0 then fires at 0, 1 and
// 2 s, three times, while one at 1 fires at 1 and 2 s, twice. The row names become test names, so
// they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Passes, AnimationEventTest,
    ::testing::Values(
        // 140 frames = 2.33 s over a 0.5 s loop: passes of 0.25 at 0.25, 0.75, 1.25, 1.75, 2.25.
        EventRow{"LoopingPerFrame", 1.0 / 60, 140, 0.25, 0.5, true, 5},
        // Steps of 0.3 s jump over the event's time; it fires once for each pass all the same.
        EventRow{"StepsJumpOverIt", 0.3, 5, 0.25, 0.5, true, 3},
        // One step of 1.2 s spans two passes: both fire.
        EventRow{"OneStepSpansTwoPasses", 1.2, 2, 0.25, 0.5, true, 5},
        // Steps of 0.25 land exactly on 0.5 and 1.5: once each, never again in the next step.
        EventRow{"StepLandsExactlyOnIt", 0.25, 8, 0.5, 1, true, 2},
        EventRow{"AtTimeZeroOnEntryAndEachLoop", 0.25, 8, 0, 1, true, 3},
        EventRow{"AtTheEndOfEachPass", 0.25, 8, 1, 1, true, 2},
        EventRow{"NotLoopingFiresOnce", 0.25, 8, 0.5, 1, false, 1},
        EventRow{"NotLoopingLandingOnItLast", 0.25, 2, 0.5, 1, false, 1},
        EventRow{"NotYetReached", 0.25, 1, 0.5, 1, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, EventsCallTheOperationOnEveryComponentWithConvertedArguments) {
  // The comma operator finishes MakeHero before hero_ is read for AddComponent, and the reference
  // binds to the new Tally.
  auto& tally = (MakeHero(OneState(R"({"length": 1, "events": [
      {"time": 0.1, "operation": "Count", "argument": "3"},
      {"time": 0.2, "operation": "Say", "argument": 7},
      {"time": 0.3, "operation": "Count"}]})")),
                 hero_->AddComponent<Tally>());
  Frames(30);
  // The number 7 reaches Say as text, and Count without an argument receives 0. Tally hears the
  // same Count events as the probe, so its total is 3 + 0.
  EXPECT_EQ(probe_->calls, (std::vector<std::string>{"Count:3", "Say:7", "Count:0"}));
  EXPECT_EQ(tally.total, 3);
}

TEST_F(AnimationTest, AnOperationMissingOnTheObjectIsLoggedOnceNotEachPass) {
  // "Explode" is registered (on Elsewhere), so the controller loads; the hero has no such component.
  MakeHero(OneState(R"({"length": 0.5, "loop": true, "events": [{"time": 0.25, "operation": "Explode"}]})"));
  // 2 s covers four passes of the 0.5 s loop, so the missing operation comes up four times for a
  // single log line.
  Frames(120);
  EXPECT_EQ(LogLinesWith("no component on this object has the operation \"Explode\""), 1);
}

TEST_F(AnimationTest, ActiveAndEnabledKeysSwitchObjectsAndComponents) {
  MakeHero(OneState(R"({"length": 1, "curves": [
    {"path": "Body", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]},
    {"property": "Hitbox.enabled", "keys": [{"time": 0, "value": true}, {"time": 0.25, "value": false}]}]})"));
  Frames(6);
  EXPECT_FALSE(body_->activeSelf());
  EXPECT_TRUE(hitbox_->enabled());
  // Find passes over inactive objects.
  EXPECT_EQ(engine_->Find("Body"), nullptr);
  Frames(12);  // 0.3 s
  EXPECT_FALSE(hitbox_->enabled());
  EXPECT_FALSE(body_->activeSelf());
  Frames(18);  // 0.6 s
  // The animator sits on the hero, so it keeps running while Body is inactive and can switch it
  // back on.
  EXPECT_TRUE(body_->activeSelf());
  EXPECT_EQ(engine_->Find("Body"), body_);
  EXPECT_FALSE(hitbox_->enabled());
}

struct SpeedRow {
  const char* name;
  // The three speeds multiply, with a negative animator speed counting as zero; x is the position
  // after one real second, 10 times the product. AllMultiply: 0.95 * 2 * 0.5 = 0.95, so 9.5.
  float timeScale, animatorSpeed, stateSpeed, x;
};
void PrintTo(const SpeedRow& r, std::ostream* os) { *os << r.name; }
class AnimationSpeedTest : public AnimationTest, public ::testing::WithParamInterface<SpeedRow> {};

TEST_P(AnimationSpeedTest, AdvancesInScaledGameTime) {
  const SpeedRow& r = GetParam();
  // x = 10 per clip second, and an event at 0.5 s of clip time.
  auto& a = MakeHero(R"({"states": [{"name": "s", "speed": )" + std::to_string(r.stateSpeed) + R"(, "clip":
    {"curves": [{"property": "position.x", "keys": [{"time": 0, "value": 0}, {"time": 10, "value": 100}]}],
     "events": [{"time": 0.5, "operation": "Hit"}]}}]})");
  a.speed = r.animatorSpeed;
  engine_->time().timeScale = r.timeScale;
  Frames(60);  // one real second
  EXPECT_NEAR(hero_->transform().localPosition().x, r.x, 1e-3);
  // The event's 0.5 s is where x is 5. AnimatorSpeedHalves ends right on it, and that counts as
  // reached.
  EXPECT_EQ(probe_->CountOf("Hit"), r.x >= 5 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, AnimationSpeedTest,
                         ::testing::Values(SpeedRow{"Normal", 1, 1, 1, 10}, SpeedRow{"TimeScaleZeroFreezes", 0, 1, 1, 0},
                                           SpeedRow{"LevelTimeScaleStretches", 0.95f, 1, 1, 9.5f},
                                           SpeedRow{"AnimatorSpeedHalves", 1, 0.5f, 1, 5},
                                           SpeedRow{"StateSpeedDoubles", 1, 1, 2, 20},
                                           SpeedRow{"AllMultiply", 0.95f, 2, 0.5f, 9.5f},
                                           SpeedRow{"NegativeAnimatorSpeedStops", 1, -1, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, TimeScaleZeroHoldsThePoseAndTheEventsUntilTimeRunsAgain) {
  MakeHero(OneState(R"({"curves": [{"property": "position.x", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]}],
                       "events": [{"time": 0.6, "operation": "Hit"}]})"));
  Frames(30);
  engine_->time().timeScale = 0;
  Frames(60);
  EXPECT_NEAR(hero_->transform().localPosition().x, 5, 1e-3);
  EXPECT_EQ(probe_->CountOf("Hit"), 0);
  engine_->time().timeScale = 1;
  // 0.2 s more makes 0.7 s of clip time, past the event at 0.6. Had the frozen second counted, x
  // would be 10.
  Frames(12);
  EXPECT_NEAR(hero_->transform().localPosition().x, 7, 1e-3);
  EXPECT_EQ(probe_->CountOf("Hit"), 1);
}

TEST_F(AnimationTest, AnInactiveOrDisabledAnimatorDoesNotAdvance) {
  auto& a = MakeHero(OneState(kMoveClip));
  Frames(6);
  a.SetEnabled(false);
  Frames(30);
  EXPECT_NEAR(hero_->transform().localPosition().x, 1, 1e-3);
  a.SetEnabled(true);
  hero_->SetActive(false);
  Frames(30);
  hero_->SetActive(true);
  Frames(6);
  // Only the 12 frames spent enabled and active count, 0.2 s. A restart on re-enabling would give
  // 1, and catching up on the lost time would give 10.
  EXPECT_NEAR(hero_->transform().localPosition().x, 2, 1e-3);
}

}  // namespace
}  // namespace orv::test
