// Notices over a small level: one per owner, gone after 2.5 game seconds, the parent canvas by the
// owner's preference list; and the reward pop-ups closing themselves and nothing else.
#include <gtest/gtest.h>

#include <vector>

#include "../level/level_fixture.h"
#include "game/level/notice.h"
#include "game/ui/get_item_popup.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace orv::test {
namespace {

// Checks in small made-up scenes how notices are limited, placed and timed, and how reward pop-ups
// close. Each owner passes ShowNotice() a slot, a Ref that points at its notice: while the slot is
// filled a further request is dropped, and once the notice is destroyed the slot reads empty and
// the next request goes through. Extra canvases built here compete as parents under the names in
// the owner's list. Requests are followed by at least one frame, so that objects are started or
// removed before the checks.
nlohmann::json CanvasObject(const std::string& name, bool active = true) {
  return {{"name", name}, {"active", active}, {"components", {{{"type", "Canvas"}, {"sortOrder", 20}}}}};
}

class Notices : public LevelTest {
 protected:
  std::vector<Notice*> Shown() { return engine_->FindObjectsOfType<Notice>(); }
  // The name of the canvas a notice hangs under.
  static std::string ParentName(GameObject* notice) {
    // The direct parent is read, so this holds only for a notice hung straight under its canvas.
    Transform* parent = notice->transform().parent();
    return parent ? parent->gameObject().name() : "(none)";
  }
};

TEST_F(Notices, TheLevelManagerShowsOneNoticeAtATimeAndANewOneAfterItHasGone) {
  Load("level", SmallLevel());
  GamePlayManager* manager = Manager();
  manager->ShowNoticeAdsNotReady();
  Frames(1);
  ASSERT_EQ(Shown().size(), 1u);
  GameObject* first = manager->tempNotice.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Shown()[0]->noticeText->text, "Video is not ready yet. Please try again");

  Frames(60);  // a second request within the 2.5 s is dropped: the same notice stays
  manager->ShowNoticeAdsNotReady();
  Frames(1);
  EXPECT_EQ(Shown().size(), 1u);
  EXPECT_EQ(manager->tempNotice.get(), first);

  // At 60 frames a second the notice has now had about 212 frames, or 3.4 game seconds. Only 151
  // of them, about 2.4 game seconds, follow the second request, so a request that restarted the
  // timer would leave the notice up and fail here.
  Frames(150);  // well past 2.5 game seconds at the level's 0.95
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(manager->tempNotice);
  manager->ShowNoticeAdsNotReady();
  Frames(1);
  EXPECT_EQ(Shown().size(), 1u);
  EXPECT_TRUE(manager->tempNotice);
}

TEST_F(Notices, DifferentOwnersShowTheirNoticesSideBySide) {
  Load("level", SmallLevel());
  // A slot of the test's own plays the second owner; the limit of one notice belongs to the slot,
  // not to the level.
  Ref<GameObject> shopSlot;
  Manager()->ShowNoticeAdsNotReady();
  // No canvas of that name is in this level, yet a notice is expected: the list states a
  // preference, and another canvas serves when no name matches.
  ASSERT_NE(ShowNotice(*engine_, shopSlot, kOfflineMessage, {"ShopCanvas"}), nullptr);
  Frames(1);
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_NE(shopSlot.get(), Manager()->tempNotice.get());
  EXPECT_EQ(shopSlot->GetComponent<Notice>()->noticeText->text, "You're offline, Please check your network connection.");
}

// The notice lives 2.5 seconds of game time: at half speed it takes 5 real seconds.
TEST_F(Notices, ANoticeGoesAfterTwoAndAHalfGameSeconds) {
  const float scales[] = {1.0f, 0.5f, 2.0f};
  for (float scale : scales) {
    SCOPED_TRACE(scale);
    Load("level", SmallLevel());
    Frames(1);  // the manager has started and set its own time scale
    engine_->time().timeScale = scale;
    Ref<GameObject> slot;
    ASSERT_NE(ShowNotice(*engine_, slot, kAdsNotReadyMessage, {}), nullptr);
    // Measured on the scaled clock, so the same limits hold for all three scales; only the number
    // of frames run differs.
    const double shownAt = engine_->time().time;
    while (engine_->time().time - shownAt < 2.4) Frames(1);
    // The loop stops in the first frame at or past 2.4. Even at double speed a frame adds only
    // about 0.03 game seconds, so the check still falls before 2.5.
    EXPECT_TRUE(slot) << "gone early, at " << engine_->time().time - shownAt << " game s";
    while (engine_->time().time - shownAt < 2.5 + 1e-6) Frames(1);
    // The loop's small margin absorbs rounding in the summed time, and this extra frame lets a
    // notice that has just run out be removed.
    Frames(1);
    EXPECT_FALSE(slot) << "still up at " << engine_->time().time - shownAt << " game s";
  }
}

struct CanvasCase {
  const char* name;
  std::vector<std::pair<std::string, bool>> canvases;  // extra canvases of the level: name, active
  const char* expected;                                 // the notice's parent
};

// "ShopCanvas" comes before "GameOverCanvas", whatever their order in the level, and the heads-up
// display serves when neither fits. A name counts only if its object is active and has a Canvas,
// so a closed shop or a plain object of that name is passed over.
TEST_F(Notices, TheLevelManagersNoticeSitsOnTheFirstCanvasOfItsList) {
  const CanvasCase cases[] = {
      {"only the heads-up display", {}, "HUD"},
      {"the game-over overlay", {{"GameOverCanvas", true}}, "GameOverCanvas"},
      {"the shop over the game-over overlay", {{"GameOverCanvas", true}, {"ShopCanvas", true}}, "ShopCanvas"},
      {"the shop listed first", {{"ShopCanvas", true}, {"GameOverCanvas", true}}, "ShopCanvas"},
      {"the shop closed (inactive)", {{"ShopCanvas", false}, {"GameOverCanvas", true}}, "GameOverCanvas"},
      {"a plain object named like the shop", {{"GameOverCanvas", true}}, "GameOverCanvas"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto extra = nlohmann::json::array();
    for (const auto& [name, active] : c.canvases) extra.push_back(CanvasObject(name, active));
    // Chosen by the text of the case's name, so renaming that case in the table means changing it
    // here too. The added object has no Canvas component.
    if (std::string(c.name) == "a plain object named like the shop") extra.push_back({{"name", "ShopCanvas"}});
    Load("level", SmallLevel(extra));
    Manager()->ShowNoticeAdsNotReady();
    Frames(1);
    GameObject* notice = Manager()->tempNotice.get();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(ParentName(notice), c.expected);
  }
}

TEST_F(Notices, TheNoticeReachesTheShopCanvasOfAnOverlayScene) {
  Load("level", SmallLevel({CanvasObject("GameOverCanvas")}));
  // Puts the shop's canvas in a second scene, so the lookup by name has to reach beyond the scene
  // that holds the level manager.
  engine_->sceneManager().SetSceneSource("Shop", {{"objects", {CanvasObject("ShopCanvas")}}});
  engine_->sceneManager().LoadSceneAsync("Shop", LoadSceneMode::Additive);
  Frames(1);
  Manager()->ShowNoticeAdsNotReady();
  Frames(1);
  GameObject* notice = Manager()->tempNotice.get();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(ParentName(notice), "ShopCanvas");
  // hung keeping the template's own layout, so it lays out inside the canvas as designed
  auto* r = notice->GetComponent<RectTransform>();
  ASSERT_NE(r, nullptr);
  EXPECT_FLOAT_EQ(r->anchoredPosition.y, 320);
  Rect laid;
  Canvas* under = nullptr;
  // Gives the canvas the rectangle is laid out in, which shows that the layout, and not just the
  // parent link, uses the shop's canvas.
  ASSERT_TRUE(r->CanvasRect(laid, &under));
  EXPECT_EQ(&under->gameObject(), engine_->Find("ShopCanvas"));

  engine_->sceneManager().UnloadSceneAsync("Shop");  // the notice goes with its canvas's scene
  Frames(2);
  EXPECT_FALSE(Manager()->tempNotice);
}

TEST_F(Notices, WithNoCanvasNothingIsShownAndTheSlotStaysFree) {
  Load("bare", {{"objects", {{{"name", "Marker"}}}}});
  Ref<GameObject> slot;
  EXPECT_EQ(ShowNotice(*engine_, slot, kAdsNotReadyMessage, {"ShopCanvas", "GameOverCanvas"}), nullptr);
  Frames(1);
  EXPECT_FALSE(slot);
  EXPECT_TRUE(Shown().empty());
  // A name outside the preference list, so this canvas can only be picked as the fallback. The
  // call after it also shows that the failed request left the slot usable.
  engine_->CreateObject("Late").AddComponent<Canvas>();
  EXPECT_NE(ShowNotice(*engine_, slot, kAdsNotReadyMessage, {"ShopCanvas", "GameOverCanvas"}), nullptr);
}

TEST_F(Notices, ClosingARewardPopUpRemovesOnlyThatPopUp) {
  const char* paths[] = {"Prefabs/UI/AdsDailyRewardPopUp", "Prefabs/UI/AdsShieldRewardPopUp",
                         "Prefabs/UI/AdsHeartRewardPopUp"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    Load("menu", {{"objects", {CanvasObject("ShopCanvas")}}});
    Transform& canvas = engine_->Find("ShopCanvas")->transform();
    GameObject* closing = engine_->Instantiate(path, {0, 0, 0}, std::nullopt, &canvas);
    // A second copy of the same template under the same canvas: a close that found its target by
    // type or by name could hit the wrong one.
    GameObject* other = engine_->Instantiate(path, {0, 0, 0}, std::nullopt, &canvas);
    ASSERT_NE(closing, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(closing->GetComponent<GetItemPopup>(), nullptr);
    // Ref turns empty when its object is destroyed, whereas the raw pointers must not be used
    // after the click.
    Ref<GameObject> closingRef(closing), otherRef(other);
    Frames(1);
    // the close button is the one the player presses
    Button* close = nullptr;
    // Both copies have a close button, so the one pressed is picked by its ancestor.
    for (Button* b : engine_->FindObjectsOfType<Button>())
      if (b->gameObject().transform().IsChildOf(closing->transform())) close = b;
    ASSERT_NE(close, nullptr);
    close->Click();
    Frames(1);
    EXPECT_FALSE(closingRef);
    EXPECT_TRUE(otherRef);
    EXPECT_NE(engine_->Find("ShopCanvas"), nullptr);
  }
}

}  // namespace
}  // namespace orv::test
