#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "../../platform/animation/animation_fixture.h"

namespace orv::test {
namespace {

// The hero's controller as shipped in assets/, driven the way the hero drives it. (The poses it steps
// through are checked on the real hero: hero_motion_test.cpp.)
class HeroControllerTest : public AnimationTest {
 protected:
  Animator& MakeShippedHero() {
    std::ifstream in(std::string(ORVALEN_SOURCE_DIR) + "/assets/Resources/Animations/Hero.controller.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty());
    Animator& a = MakeHero(text.str());
    // The other parts of the hero template that the death keys: the sword and the death burst.
    for (const char* part : {"Sword", "DeathBurst"}) engine_->CreateObject(part, &hero_->transform());
    engine_->CreateObject("ScarfAnchor", &body_->transform());  // the scarf's knot follows the neck
    return a;
  }
  float BodyScaleY() const { return body_->transform().localScale().y; }
  float BodyRotation() const { return body_->transform().localRotation(); }
};

TEST_F(HeroControllerTest, RunsJumpsTwiceFallsAndLandsWithSquashAndStretch) {
  auto& a = MakeShippedHero();
  Frames(2);
  EXPECT_TRUE(a.IsInState("idle"));
  a.SetBool("isWalking", true);
  Frames(10);
  EXPECT_TRUE(a.IsInState("run"));

  a.SetTrigger("jump");
  a.SetBool("isGrounded", false);
  a.SetFloat("velocityY", 15);
  Frames(1);
  EXPECT_TRUE(a.IsInState("jump"));
  Frames(5);
  EXPECT_GT(BodyScaleY(), 1.1f) << "stretches on the way up";

  a.SetTrigger("doubleJump");
  Frames(1);
  EXPECT_TRUE(a.IsInState("doubleJump"));
  a.SetFloat("velocityY", -4);
  Frames(30);
  EXPECT_TRUE(a.IsInState("fall"));

  a.SetBool("isGrounded", true);
  a.SetFloat("velocityY", 0);
  Frames(2);
  EXPECT_TRUE(a.IsInState("land"));
  EXPECT_LT(BodyScaleY(), 0.95f) << "squashes on landing";
  Frames(12);
  EXPECT_TRUE(a.IsInState("run"));
  EXPECT_EQ(LogLinesWith("Animator"), 0);
}

TEST_F(HeroControllerTest, AnswersTheHerosOwnParameterNames) {
  auto& a = MakeShippedHero();
  a.SetBool("isWalking", true);
  Frames(2);
  a.SetBool("isJumping", true);
  a.SetTrigger("Jump");
  Frames(1);
  EXPECT_TRUE(a.IsInState("jump"));
  a.SetTrigger("Jump");
  Frames(1);
  EXPECT_TRUE(a.IsInState("doubleJump"));
  a.SetBool("isDead", true);
  Frames(40);
  EXPECT_TRUE(a.IsInState("dead"));
  EXPECT_NEAR(BodyRotation(), 90, 1e-3);
  EXPECT_EQ(LogLinesWith("Animator"), 0) << "every name the hero uses exists";
}

}  // namespace
}  // namespace orv::test
