// The level props that stage encounters: the hero detector, the object activator, the moving gear,
// the magic book and its orbiting fires.
#include <cmath>

#include <gtest/gtest.h>

#include "support/hero_double.h"
#include "enemy_fixture.h"
#include "game/enemies/hero_detector.h"
#include "game/enemies/magic_book.h"
#include "game/enemies/magic_fire.h"
#include "game/enemies/moving_gear.h"
#include "platform/animation/animator.h"

namespace orv::test {
namespace {

using nlohmann::json;

// A trigger area 2 wide and 6 high at x, on the pickup layer like the level's other areas.
json Area(const std::string& name, float x, json component) {
  // Centred at y 2, the area spans y -1 to 5 and x - 1 to x + 1. `component` is the prop under
  // test and sits on the same object as the trigger box, which has no body of its own.
  return {{"name", name}, {"layer", 12}, {"transform", {{"position", {x, 2, 0}}}},
          {"components", {{{"type", "BoxCollider2D"}, {"size", {2, 6}}, {"isTrigger", true}}, component}}};
}

class Props : public EnemyTest {};

TEST_F(Props, HeroDetectorWakesItsAnimatorForTheHeroAndRemovesItThreeSecondsAfterTheHeroLeaves) {
  // The checkpoint's controller has an "Active" trigger that leaves its first state at once.
  json sleeper = {{"id", "sleeper"}, {"name", "Sleeper"}, {"transform", {{"position", {40, 2, 0}}}},
                  {"components", {{{"type", "Animator"}, {"controller", "Animations/CheckPoint"}}}},
                  {"children", {{{"name", "LanternOn"}, {"active", false}}, {{"name", "LanternOff"}}}}};
  // The detector spans x 29 to 31, well away from the sleeper at 40, so what happens to the
  // sleeper can only come through the anim reference.
  LoadLevel({sleeper, Area("Detector", 30, {{"type", "HeroDetector"}, {"anim", {{"ref", "sleeper"}, {"component", "Animator"}}}})});
  Ref<GameObject> asleep(engine_->Find("Sleeper"));
  auto* anim = asleep->GetComponent<Animator>();
  Frames(2);
  ASSERT_TRUE(anim->IsInState("dark"));

  // Something else crossing the area changes nothing.
  MakeHeroDouble(*engine_, {26, 2, 0}, {20, 0}, "Untagged");
  Frames(30);
  EXPECT_TRUE(anim->IsInState("dark"));
  EXPECT_TRUE(asleep);

  RecordingHero& hero = MakeHeroDouble(*engine_, {27, 2, 0}, {10, 0});
  // At 10 units a second and full time scale, 35 frames take the hero from 27 to about 32.8,
  // through the area and out on the far side.
  Frames(35);
  EXPECT_FALSE(anim->IsInState("dark")) << "the hero's entry sets Active";
  // The hero is past the area now (x > 31.3); the sleeper goes 3 game seconds after it left.
  ASSERT_GT(hero.transform().position().x, 31.5);
  // The hero left the area about 0.15 seconds before this wait, so the sleeper is removed some
  // 2.85 seconds from here. It must outlast 2.6 and be gone by 3.2.
  GameSeconds(2.6);
  EXPECT_TRUE(asleep);
  GameSeconds(0.6);
  EXPECT_FALSE(asleep);
}

TEST_F(Props, HeroDetectorWhoseAnimatedObjectIsGoneDoesNothing) {
  json sleeper = {{"id", "sleeper"}, {"name", "Sleeper"},
                  {"components", {{{"type", "Animator"}, {"controller", "Animations/CheckPoint"}}}}};
  LoadLevel({sleeper, Area("Detector", 30, {{"type", "HeroDetector"}, {"anim", {{"ref", "sleeper"}, {"component", "Animator"}}}})});
  // The detector's reference was set when the level loaded, and now its target goes away.
  // Destruction completes at the end of a frame, hence the single frame before the hero comes.
  engine_->Destroy(engine_->Find("Sleeper"));
  Frames(1);
  RecordingHero& hero = MakeHeroDouble(*engine_, {27, 2, 0}, {10, 0});
  Frames(60);
  // Beyond x 32 the hero has both entered and left the area, so both reactions ran with the
  // animated object gone.
  EXPECT_GT(hero.transform().position().x, 32);
  EXPECT_NE(engine_->Find("Detector"), nullptr);
}

TEST_F(Props, ObjectActivatorHidesItsSetUntilTheHeroArrivesAndNeverHidesItAgain) {
  json set = {{"id", "ambush"}, {"name", "Ambush"}, {"children", {{{"name", "Lurker"}}}}};
  LoadLevel({set, Area("Activator", 30, {{"type", "ObjectActivator"}, {"objectSet", {{"ref", "ambush"}}}})});
  // The level data leaves the set active, so it is the activator that hides it. Lurker is only a
  // child of the set, and Find misses it because its parent is inactive.
  EXPECT_EQ(engine_->Find("Lurker"), nullptr) << "hidden from the start";
  // Tagged "Enemy" this time: a body with a tag of its own doesn't open the set either.
  MakeHeroDouble(*engine_, {26, 2, 0}, {20, 0}, "Enemy");
  Frames(30);
  EXPECT_EQ(engine_->Find("Lurker"), nullptr);
  MakeHeroDouble(*engine_, {27, 2, 0}, {10, 0});
  Frames(80);  // in and out again
  EXPECT_NE(engine_->Find("Lurker"), nullptr);
}

TEST_F(Props, MovingGearRollsTowardTheHeroOnlyOnceActiveAndGoesTenSecondsLater) {
  // The gear's body field refers to its own object's id, and the Rigidbody2D it moves is declared
  // beside it.
  json gear = {{"id", "gear"}, {"name", "Gear"}, {"layer", 9}, {"tag", "Enemy"}, {"transform", {{"position", {40, 0, 0}}}},
               {"components", {{{"type", "Rigidbody2D"}, {"gravityScale", 1}, {"freezeRotation", true}},
                               {{"type", "CircleCollider2D"}, {"radius", 0.8}},
                               {{"type", "MovingGear"}, {"body", {{"ref", "gear"}, {"component", "Rigidbody2D"}}}}}}};
  LoadLevel({gear});
  Ref<GameObject> g(engine_->Find("Gear"));
  // Longer than the gear's ten seconds of life, to show that this time is counted from Active and
  // not from the loading of the level.
  GameSeconds(12);
  ASSERT_TRUE(g) << "a gear never activated stays";
  EXPECT_NEAR(g->transform().position().x, 40, 1e-3) << "and never moves";

  g->GetComponent<MovingGear>()->Active();
  GameSeconds(2);
  EXPECT_NEAR(g->transform().position().x, 40 - 5 * 2, 0.3) << "5 units a second to the left";
  // Brings the time since Active to 9.9 game seconds; the next 0.2 takes it to 10.1, just past the
  // limit.
  GameSeconds(7.9);
  EXPECT_TRUE(g);
  GameSeconds(0.2);
  EXPECT_FALSE(g);
}

TEST_F(Props, MagicBookShowsItsFiresOnlyWhenActive) {
  json book = {{"id", "book"}, {"name", "Book"}, {"components", {{{"type", "MagicBook"}, {"fires", {{"ref", "fires"}}}}}},
               {"children", {{{"id", "fires"}, {"name", "Fires"}, {"children", {{{"name", "Fire"}}}}}}}};
  LoadLevel({book});
  // Fire lies two levels below the book, under the object that `fires` refers to, so hiding that
  // one object hides it too.
  EXPECT_EQ(engine_->Find("Fire"), nullptr);
  engine_->Find("Book")->GetComponent<MagicBook>()->Active();
  EXPECT_NE(engine_->Find("Fire"), nullptr);
}

TEST_F(Props, MagicFireCirclesItsCentreUprightInGameTimeAndStopsWhilePaused) {
  json objects = {{{"id", "centre"}, {"name", "Centre"}, {"transform", {{"position", {10, 0, 0}}}}},
                  {{"name", "Fire"}, {"transform", {{"position", {12, 0, 0}}, {"rotation", 30}}},
                   {"components", {{{"type", "MagicFire"}, {"centerCircle", {{"ref", "centre"}}}}}}},
                  {{"name", "LoneFire"}, {"transform", {{"position", {5, 5, 0}}}}, {"components", {{{"type", "MagicFire"}}}}}};
  LoadLevel(objects);
  Transform& fire = engine_->Find("Fire")->transform();
  // The angle around the centre at (10, 0). atan2 jumps between -180 and 180 degrees, so a
  // difference of two readings is right only if the fire doesn't cross that line in between.
  auto angle = [&] {
    const Vec3 p = fire.position();
    return std::atan2(p.y, p.x - 10) * 180 / 3.14159265358979;
  };
  const double a0 = angle();
  const double t0 = engine_->time().time;
  Frames(30);
  const double turned = angle() - a0;
  const double gameSeconds = engine_->time().time - t0;
  // At full time scale 30 frames are 0.5 game seconds, which makes -45 degrees. Using the measured
  // game time keeps the check right at other scales.
  EXPECT_NEAR(turned, -90 * gameSeconds, 0.5) << "clockwise at 90 degrees a game second";
  // No radius is given: it comes from the starting place, 2 units right of the centre.
  EXPECT_NEAR(std::hypot(fire.position().x - 10, fire.position().y), 2, 1e-3) << "on its circle";
  // The fire was placed with a rotation of 30, so 0 shows that the script sets it upright and
  // doesn't just leave it alone.
  EXPECT_FLOAT_EQ(fire.rotation(), 0) << "upright";

  // Frames go on running at scale 0 but no game time passes, so a turn counted in frames or real
  // time would show up here.
  engine_->time().timeScale = 0;
  const Vec3 held = fire.position();
  Frames(30);
  EXPECT_FLOAT_EQ(fire.position().x, held.x);
  EXPECT_FLOAT_EQ(fire.position().y, held.y);

  // This fire has run through all the same frames with its centerCircle unset.
  Transform& lone = engine_->Find("LoneFire")->transform();
  EXPECT_FLOAT_EQ(lone.position().x, 5) << "no centre, no movement";
  EXPECT_FLOAT_EQ(lone.position().y, 5);
}

}  // namespace
}  // namespace orv::test
