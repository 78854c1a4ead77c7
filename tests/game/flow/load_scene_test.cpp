// Scene loading controls: the loading-screen sequence (held at 0.9, allowed, screen hidden 0.2 game
// seconds later), the music player left behind or not, and waiting in real time.
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "game/flow/bgm_manager.h"
#include "game/flow/coroutine_utilities.h"
#include "game/flow/load_scene.h"
#include "game/flow/loading_screen.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "game/level/game_play_manager.h"

namespace orv::test {
namespace {

class LoadSceneFlow : public FlowTest {
 protected:
  // The menu: the controls, an inactive loading screen (or none), and optionally a music player.
  LoadScene& Menu(bool withScreen, bool withMusic = false) {
    nlohmann::json loader = {{"name", "Loader"}, {"components", {{{"type", "LoadScene"}}}}};
    nlohmann::json objects = nlohmann::json::array({loader, Marker("MenuMarker")});
    if (withScreen) {
      objects.push_back({{"id", "screen"}, {"name", "LoadingScreen"}, {"active", false}});
      objects[0]["components"][0]["loadingObj"] = {{"ref", "screen"}};
    }
    if (withMusic) objects.push_back({{"name", "MenuMusic"}, {"components", {{{"type", "BGMManager"}}}}});
    Source("Menu", objects);
    Source("Next", {Marker("NextMarker")});
    Source("Over", {Marker("OverMarker")});
    EXPECT_TRUE(engine_->sceneManager().LoadNow("Menu").ok());
    Frames(1);
    return *engine_->Find("Loader")->GetComponent<LoadScene>();
  }
  GameObject* Screen() {
    // The screen starts inactive, so it is reached through the loader's reference.
    return engine_->Find("Loader")->GetComponent<LoadScene>()->loadingObj.get();
  }
  bool Loaded(const char* scene) { return engine_->sceneManager().IsLoaded(scene); }
};

TEST_F(LoadSceneFlow, SingleLoadIsHeldAtNineTenthsThenActivatedWithOrWithoutAScreen) {
  for (bool withScreen : {true, false}) {
    SCOPED_TRACE(withScreen ? "with a loading screen" : "without one");
    LoadScene& loader = Menu(withScreen);
    loader.LoadingScene("Next");
    if (withScreen) { EXPECT_TRUE(Screen()->activeSelf()); }
    ASSERT_TRUE(loader.async);
    EXPECT_FALSE(loader.async->allowSceneActivation);
    auto op = loader.async;
    Frames(1);  // read and built, held
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(Loaded("Next"));
    EXPECT_TRUE(Loaded("Menu"));
    if (withScreen) { EXPECT_TRUE(Screen()->activeSelf()); }
    Frames(1);  // the sequence sees 0.9 and allows; activated at the end of this frame
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(Loaded("Next"));
    EXPECT_FALSE(Loaded("Menu"));  // the menu, its controls and its screen are gone with it
    EXPECT_NE(engine_->Find("NextMarker"), nullptr);
    EXPECT_EQ(engine_->Find("MenuMarker"), nullptr);
  }
}

TEST_F(LoadSceneFlow, OverlayLoadHidesTheScreenTwoTenthsOfAGameSecondAfterAllowing) {
  struct Row { float timeScale; int framesAfterAllow; bool screenUp; };
  // 0.2 game s is 12 frames at scale 1 and 24 at scale 0.5; at scale 0 the wait never ends.
  const Row rows[] = {{1, 10, true},  {1, 14, false}, {0.5f, 22, true},
                      {0.5f, 26, false}, {0, 10, true},  {0, 300, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "scale " << r.timeScale << ", " << r.framesAfterAllow << " frames");
    LoadScene& loader = Menu(true);
    engine_->time().timeScale = r.timeScale;
    loader.LoadingAdditive("Over");
    ASSERT_TRUE(Screen()->activeSelf());
    auto op = loader.async;
    Frames(1);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(Loaded("Over"));
    Frames(1);  // allowed and activated, whatever the time scale
    EXPECT_TRUE(Loaded("Over"));
    EXPECT_TRUE(Loaded("Menu"));
    EXPECT_TRUE(Screen()->activeSelf());
    Frames(r.framesAfterAllow - 1);
    EXPECT_EQ(Screen()->activeSelf(), r.screenUp);
    engine_->time().timeScale = 1;
  }
}

TEST_F(LoadSceneFlow, ScreenHeldByAStoppedClockGoesOnceTimeRunsAgain) {
  LoadScene& loader = Menu(true);
  engine_->time().timeScale = 0;
  loader.LoadingAdditive("Over");
  Frames(120);
  EXPECT_TRUE(Loaded("Over"));
  EXPECT_TRUE(Screen()->activeSelf());
  engine_->time().timeScale = 1;
  Frames(14);
  EXPECT_FALSE(Screen()->activeSelf());
}

// The screen's look: the world's title (or the scene's own name), and a bar that follows the load in
// real time, so it still fills while the game's clock is stopped.
TEST_F(LoadSceneFlow, LoadingScreenShowsTheWorldAndFillsItsBarInRealTime) {
  nlohmann::json screen = {
      {"id", "screen"}, {"name", "LoadingScreen"}, {"active", false},
      {"components", {{{"type", "LoadingScreen"}, {"titles", {{{"scene", "Over"}, {"title", "The Whispering Forest"}}}},
                       {"titleText", {{"ref", "title"}, {"component", "Text"}}},
                       {"barFill", {{"ref", "fill"}, {"component", "RectTransform"}}}}}},
      {"children", {{{"id", "title"}, {"name", "Title"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}},
                    {{"id", "fill"}, {"name", "Fill"}, {"components", {{{"type", "RectTransform"}, {"anchorMax", {0, 1}}}}}}}}};
  nlohmann::json loader = {{"name", "Loader"}, {"components", {{{"type", "LoadScene"}, {"loadingObj", {{"ref", "screen"}}}}}}};
  Source("Menu", {loader, screen});
  Source("Over", {Marker("OverMarker")});
  Source("Unnamed", {Marker("UnnamedMarker")});
  ASSERT_TRUE(engine_->sceneManager().LoadNow("Menu").ok());
  Frames(1);
  LoadScene& load = *engine_->Find("Loader")->GetComponent<LoadScene>();
  engine_->time().timeScale = 0;  // the screen stays up: the bar must still run
  load.LoadingAdditive("Over");
  auto* view = Screen()->GetComponent<LoadingScreen>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(engine_->Find("Title")->GetComponent<Text>()->text, "The Whispering Forest");
  EXPECT_FLOAT_EQ(engine_->Find("Fill")->GetComponent<RectTransform>()->anchorMax.x, 0);
  float last = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    const float fill = engine_->Find("Fill")->GetComponent<RectTransform>()->anchorMax.x;
    EXPECT_GE(fill, last);
    last = fill;
  }
  EXPECT_FLOAT_EQ(last, 1.0f);  // allowed at 0.9, so it runs to the end
  EXPECT_TRUE(Screen()->activeSelf());
  engine_->time().timeScale = 1;
  EXPECT_EQ(view->TitleFor("Unnamed"), "Unnamed");
}

TEST_F(LoadSceneFlow, LoadAdditiveAndCloseAdditiveOpenAndCloseAnOverlay) {
  LoadScene& loader = Menu(false);
  loader.LoadAdditive("Over");
  Frames(1);  // not held: in the same end of frame
  EXPECT_TRUE(Loaded("Over"));
  loader.CloseAdditive("Over");
  Frames(1);
  EXPECT_FALSE(Loaded("Over"));
  EXPECT_TRUE(Loaded("Menu"));
}

TEST_F(LoadSceneFlow, LoadTakesEffectAtTheEndOfTheFrameNotDuringTheCall) {
  LoadScene& loader = Menu(false);
  loader.Load("Next");
  EXPECT_TRUE(Loaded("Menu"));
  EXPECT_FALSE(Loaded("Next"));
  Frames(1);
  EXPECT_TRUE(Loaded("Next"));
  EXPECT_FALSE(Loaded("Menu"));
}

TEST_F(LoadSceneFlow, MusicPlayerIsDestroyedOnlyByLoadSceneWithoutBGM) {
  struct Row { bool withoutBGM; bool withMusic; bool musicSurvives; };
  // The surviving player comes last: it would outlive the menu reloaded by the next row.
  const Row rows[] = {{true, false, false}, {true, true, false}, {false, true, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "withoutBGM " << r.withoutBGM << ", music " << r.withMusic);
    LoadScene& loader = Menu(false, r.withMusic);
    if (r.withMusic) { ASSERT_NE(engine_->Find("MenuMusic"), nullptr); }  // persistent
    if (r.withoutBGM) loader.LoadSceneWithoutBGM("Next");
    else loader.Load("Next");
    Frames(1);
    EXPECT_TRUE(Loaded("Next"));
    EXPECT_EQ(engine_->Find("MenuMusic") != nullptr, r.musicSurvives);
    EXPECT_EQ(static_cast<bool>(BGMManager::bgmInstance), r.musicSurvives);
  }
}

TEST_F(LoadSceneFlow, TheNextScenesOwnMusicPlayerTakesOverAfterLoadSceneWithoutBGM) {
  LoadScene& loader = Menu(false, true);
  Source("Next", {{{"name", "NextMusic"}, {"components", {{{"type", "BGMManager"}}}}}});
  loader.LoadSceneWithoutBGM("Next");
  Frames(1);
  ASSERT_TRUE(BGMManager::bgmInstance);
  EXPECT_EQ(BGMManager::bgmInstance->gameObject().name(), "NextMusic");
}

TEST_F(LoadSceneFlow, PauseSceneAsksTheLevelManagerToPause) {
  Menu(false);
  Source("Pause", {Marker("PauseMarker")});
  // A manager alone, its level objects missing: Pause itself needs none of them.
  auto& owner = engine_->CreateObject("GamePlayManager");
  auto& manager = owner.AddComponent<GamePlayManager>();
  engine_->Find("Loader")->GetComponent<LoadScene>()->PauseScene();
  EXPECT_TRUE(manager.isPaused);
  Frames(1);
  EXPECT_TRUE(Loaded("Pause"));
}

// Runs WaitForRealTime and notes when it ended.
struct RealWaiter : Component {
  bool isEnded = false;
  double endedAtReal = -1;
  Sequence Run(float delay) {
    co_await CoroutineUtilities::WaitForRealTime(delay);
    isEnded = true;
    endedAtReal = time().realtimeSinceStartup;
  }
};

TEST_F(LoadSceneFlow, WaitForRealTimeWithNoDelayEndsAtItsFirstStep) {
  Menu(false);
  for (float delay : {0.0f, -1.0f}) {
    SCOPED_TRACE(delay);
    auto& waiter = engine_->CreateObject("Waiter").AddComponent<RealWaiter>();
    waiter.StartCoroutine(waiter.Run(delay));
    EXPECT_TRUE(waiter.isEnded);  // inside the call, no frame waited
  }
}

TEST_F(LoadSceneFlow, WaitForRealTimeCountsRealSecondsWhileGameTimeStandsStill) {
  Menu(false);
  engine_->time().timeScale = 0;
  auto& waiter = engine_->CreateObject("Waiter").AddComponent<RealWaiter>();
  const double startReal = engine_->time().realtimeSinceStartup;
  const double startGame = engine_->time().time;
  waiter.StartCoroutine(waiter.Run(0.5f));
  Frames(28);
  EXPECT_FALSE(waiter.isEnded);
  Frames(4);
  ASSERT_TRUE(waiter.isEnded);
  EXPECT_NEAR(waiter.endedAtReal - startReal, 0.5, 1.5 / 60);
  EXPECT_EQ(engine_->time().time, startGame);
}

}  // namespace
}  // namespace orv::test
