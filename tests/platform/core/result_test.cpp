#include "platform/core/result.h"

#include <gtest/gtest.h>

#include <memory>

namespace orv {

TEST(Result, KeepsValueAndFailureApartEvenWhenTheValueIsText) {
  // With T = std::string the value and the message have the same type; they must not be confused.
  auto ok = Result<std::string>::Ok("hello");
  auto failed = Result<std::string>::Fail("hello");
  EXPECT_TRUE(ok.ok());
  EXPECT_EQ(ok.value(), "hello");
  EXPECT_TRUE(ok.error().empty());
  EXPECT_FALSE(failed.ok());
  EXPECT_FALSE(static_cast<bool>(failed));
  EXPECT_EQ(failed.error(), "hello");

  // Move-only values can be taken out.
  auto owned = Result<std::unique_ptr<int>>::Ok(std::make_unique<int>(7));
  std::unique_ptr<int> p = std::move(owned).value();
  EXPECT_EQ(*p, 7);

  EXPECT_TRUE(Status::Ok().ok());
  EXPECT_EQ(Status::Fail("disk full").error(), "disk full");
}

TEST(ResultDeathTest, AskingAFailureForItsValueStops) {
  EXPECT_DEATH({ (void)Result<int>::Fail("no value").value(); }, "");
}

}  // namespace orv
