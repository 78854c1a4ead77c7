// The local service's own screens: what the rows say, and that the close button (clicked through the
// pointer, as a player would) and the back key remove the overlay.
#include "platform/services/games_service_screen.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "services_fixture.h"

namespace orv::test {
namespace {

class GamesServiceScreenTest : public ServicesTest {
 protected:
  // The base class is constructed first, so engine_ already exists when the UI is registered on
  // it.
  GamesServiceScreenTest() { RegisterUI(*engine_); }

  // A row is the object named after the identifier, and its parts are looked for among its direct
  // children only. A missing row or part comes back as a marker such as "<no row
  // achievement_forest>", so the comparison fails with a message that tells which of the two was
  // absent.
  std::string RowText(const std::string& id, const char* part) {
    GameObject* row = engine_->Find(id);
    if (!row) return "<no row " + id + ">";
    for (Transform* child : row->transform().children())
      if (child->gameObject().name() == part) return child->gameObject().GetComponent<Text>()->text;
    return "<no " + std::string(part) + ">";
  }
  // Settle runs after each request, so a report is not left waiting when the next one is made or
  // when a screen is opened to show it.
  void Report(const std::function<void()>& ask) {
    ask();
    Settle();
  }
  // Presses and releases the pointer at the centre of an element, as a player's tap.
  void Tap(GameObject& target) {
    Rect r;
    // A failed assertion in this helper returns from Tap only; the calling test goes on, with its
    // failure recorded.
    ASSERT_TRUE(target.GetComponent<RectTransform>()->CanvasRect(r));
    // The canvas rectangle counts y upwards from the bottom while the pointer counts it downwards
    // from the top, hence the flip against a height of 1080. A 100 by 100 element in the bottom
    // left corner has its centre at (50, 50) and is tapped at (50, 1030).
    const float x = r.x + r.width / 2, y = 1080 - (r.y + r.height / 2);  // screen pixels, top-left origin
    engine_->input().QueuePointer({PointerEvent::Kind::Down, x, y});
    // Press and release are both queued before the frame runs, so one frame has to handle the
    // whole tap.
    engine_->input().QueuePointer({PointerEvent::Kind::Up, x, y});
    Frames(1);
  }
};

TEST_F(GamesServiceScreenTest, AchievementsScreenListsEveryAchievementWithItsState) {
  SignIn();
  auto& g = games();
  Report([&] { g.ReportAchievementComplete("achievement_forest"); });
  Report([&] { g.IncrementAchievement("achievement_shadow_slayer", 3); });
  // Ten steps are the full total of this achievement, so its row must read "Unlocked" and not "10
  // of 10 steps"; the three steps above leave theirs at "3 of 50 steps".
  Report([&] { g.IncrementAchievement("achievement_dont_give_up", 10); });
  system_->service().ShowAchievementsUI();

  GameObject* screen = engine_->Find(GamesServiceScreen::AchievementsName);
  ASSERT_NE(screen, nullptr);
  EXPECT_GE(screen->GetComponent<Canvas>()->sortOrder, 1000);
  const struct {
    const char* id;
    const char* name;
    const char* state;
  } rows[] = {
      {"achievement_forest", "Out of the Woods", "Unlocked"},
      {"achievement_perfect_forest", "Perfect Forest", "Locked"},
      {"achievement_jailbreak", "Jailbreak", "Locked"},
      {"achievement_shadow_slayer", "Shadow Slayer", "3 of 50 steps"},
      {"achievement_shadow_slaughter", "Shadow Slaughter", "0 of 500 steps"},
      {"achievement_dont_give_up", "Don't Give Up", "Unlocked"},
      {"achievement_dead_addict", "Dead Addict", "0 of 100 steps"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(RowText(r.id, "Name"), r.name);
    EXPECT_EQ(RowText(r.id, "State"), r.state);
  }
  int listed = 0;
  // Counts the catalogue entries that have an object of their name. The table above checks seven
  // rows in detail, and this count covers the other eight of the 15.
  for (const auto& a : g.catalogue().achievements) listed += engine_->Find(a.id) != nullptr;
  EXPECT_EQ(listed, 15);
  EXPECT_EQ(engine_->Find("leaderboard_light_essences"), nullptr) << "scores are on the other screen";
}

TEST_F(GamesServiceScreenTest, LeaderboardsScreenShowsTheBestScore) {
  SignIn();
  system_->service().ShowLeaderboardUI();
  EXPECT_EQ(RowText("leaderboard_light_essences", "State"), "No score yet");
  Report([&] { games().ReportScore("leaderboard_light_essences", 42); });
  // The lower second score must not replace the first, so the reopened screen still shows 42.
  Report([&] { games().ReportScore("leaderboard_light_essences", 17); });
  system_->service().ShowLeaderboardUI();  // reopening replaces the screen
  // The replaced screen gets a frame in which to go before the screens are counted.
  Frames(1);
  EXPECT_EQ(engine_->FindObjectsOfType<GamesServiceScreen>().size(), 1u);
  EXPECT_EQ(RowText("leaderboard_light_essences", "Name"), "Light Essences");
  EXPECT_EQ(RowText("leaderboard_light_essences", "State"), "Best: 42");
}

TEST_F(GamesServiceScreenTest, TappingCloseRemovesTheScreenAndTheDimBlocksWhatIsUnder) {
  SignIn();
  // A button of the game under the overlay, where the overlay's dim layer covers it.
  GameObject& menu = engine_->CreateObject("Menu");
  menu.AddComponent<Canvas>();
  GameObject& under = engine_->CreateObject("Under", &menu.transform());
  auto& underRect = under.AddComponent<RectTransform>();
  // Anchors and pivot at the origin put the 100 by 100 button in the bottom left corner of its
  // canvas, where Tap finds its centre at (50, 50).
  underRect.anchorMin = underRect.anchorMax = {0, 0};
  underRect.pivot = {0, 0};
  underRect.sizeDelta = {100, 100};
  under.AddComponent<Image>();
  auto& underButton = under.AddComponent<Button>();
  // The action names an operation that does not exist, so a click that gets through leaves that
  // name in the log. This lets the test see a click without a handler of its own.
  UIAction hide{Ref<GameObject>(under), "Button", "NoSuchOperation", {}};
  underButton.onClick.push_back(hide);

  system_->service().ShowAchievementsUI();
  ASSERT_NE(engine_->Find(GamesServiceScreen::AchievementsName), nullptr);
  // Cleared so that the check below sees only what the tap itself logs.
  engine_->log().Clear();
  Tap(under);
  EXPECT_FALSE(engine_->log().Contains("NoSuchOperation")) << "the press reached the button under the overlay";
  // The tap landed on the dim layer, which must swallow it without closing the screen.
  ASSERT_NE(engine_->Find(GamesServiceScreen::AchievementsName), nullptr);

  GameObject* close = engine_->Find(GamesServiceScreen::CloseButtonName);
  ASSERT_NE(close, nullptr);
  Tap(*close);
  // Tap has already run one frame, and the screen and its button must both be gone by the end of
  // it.
  EXPECT_EQ(engine_->Find(GamesServiceScreen::AchievementsName), nullptr);
  EXPECT_EQ(engine_->Find(GamesServiceScreen::CloseButtonName), nullptr);

  // With the overlay gone, the same tap reaches the game's button.
  Tap(under);
  // This also proves the earlier check: the button does log when it is reached, so the silence
  // under the overlay came from the dim layer.
  EXPECT_TRUE(engine_->log().Contains("NoSuchOperation"));
}

TEST_F(GamesServiceScreenTest, BackKeyClosesTheScreen) {
  SignIn();
  system_->service().ShowLeaderboardUI();
  // Two frames without input show that the screen does not close by itself, so the back key is
  // what removes it below.
  Frames(2);
  ASSERT_NE(engine_->Find(GamesServiceScreen::LeaderboardsName), nullptr) << "stays until closed";
  engine_->input().Press(Control::Back);
  Frames(1);
  EXPECT_EQ(engine_->Find(GamesServiceScreen::LeaderboardsName), nullptr);
}

TEST_F(GamesServiceScreenTest, NoScreenWhileNobodyIsSignedIn) {
  system_->service().ShowAchievementsUI();
  system_->service().ShowLeaderboardUI();
  // Both requests are made with no SignIn before them; each must leave a message at most, and no
  // screen object.
  EXPECT_TRUE(engine_->FindObjectsOfType<GamesServiceScreen>().empty());
  EXPECT_TRUE(engine_->log().Contains("nobody is signed in"));
}

}  // namespace
}  // namespace orv::test
