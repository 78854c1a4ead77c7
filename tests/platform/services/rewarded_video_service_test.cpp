// The local rewarded-video service: a load answers after its delay (or fails), a shown video is an
// overlay that freezes game time, counts down in real time, earns the reward at zero and reports
// closed when the player closes it; every notification arrives at a frame's end.
#include "platform/services/rewarded_video_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/device_service.h"
#include "platform/services/rewarded_video_screen.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "services_fixture.h"

namespace orv::test {
namespace {

// Each test moves the service on only by running frames, then reads what happened from events_,
// the video's state and the overlay found by name. Constructor settings give a three-frame load
// delay and a one-second video, so tests that load or show one count their frames from those two
// numbers.
class RewardedVideoTest : public ServicesTest {
 protected:
  RewardedVideoTest() {
    // The base constructor has already registered the services. The UI is added here because the
    // tests read the overlay through its Text and RectTransform components and close it with
    // pointer events.
    RegisterUI(*engine_);
    ads_ = engine_->GetSystem<RewardedVideoSystem>();
    // settings() hands back the live settings, so this write applies to loads started later in the
    // test.
    ads_->local()->settings().loadFrames = 3;
    ads_->local()->settings().lengthSeconds = 1;
  }
  // A video whose notifications are written to events_ as "loaded", "failed: why", "reward", "closed".
  std::shared_ptr<RewardedVideo> Video() {
    // The callbacks capture the fixture, not the video, so a listener does not keep its own video
    // alive.
    auto video = ads_->service().CreateRewardedVideo("unit");
    RewardedVideo::Listener l;
    l.onLoaded = [this] { events_.push_back("loaded"); };
    l.onFailedToLoad = [this](const std::string& why) { events_.push_back("failed: " + why); };
    l.onUserEarnedReward = [this](const AdReward&) { events_.push_back("reward"); };
    l.onClosed = [this] { events_.push_back("closed"); };
    video->SetListener(std::move(l));
    return video;
  }
  std::shared_ptr<RewardedVideo> LoadedVideo() {
    auto video = Video();
    video->LoadAd({});
    // The delay is three frames and the answer comes on the fourth. Clearing events_ afterwards
    // leaves a test with only what happens from Show onwards.
    Frames(4);
    EXPECT_TRUE(video->IsLoaded());
    events_.clear();
    return video;
  }
  GameObject* Screen() { return engine_->Find(RewardedVideoScreen::ScreenName); }
  std::string Countdown() {
    GameObject* o = engine_->Find(RewardedVideoScreen::CountdownName);
    // The fallback text turns a missing overlay into a readable mismatch instead of a null
    // dereference.
    return o ? o->GetComponent<Text>()->text : "<no countdown>";
  }
  // The ASSERT checks return from this helper only; the calling test carries on after a failure
  // here.
  void Close() {
    GameObject* close = engine_->Find(RewardedVideoScreen::CloseButtonName);
    ASSERT_NE(close, nullptr);
    Rect r;
    ASSERT_TRUE(close->GetComponent<RectTransform>()->CanvasRect(r));
    // Canvas rectangles measure y upwards while pointer events measure it downwards on a 1080-high
    // screen, hence the flip. A button at y 900 with height 100 has its centre at 950, so the
    // pointer goes to 130.
    const float x = r.x + r.width / 2, y = 1080 - (r.y + r.height / 2);
    engine_->input().QueuePointer({PointerEvent::Kind::Down, x, y});
    // Down and Up at the same point are queued together, so the one frame that follows handles the
    // whole click.
    engine_->input().QueuePointer({PointerEvent::Kind::Up, x, y});
    Frames(1);
  }

  // Borrowed: the engine owns the system.
  RewardedVideoSystem* ads_ = nullptr;
  std::vector<std::string> events_;
};

TEST_F(RewardedVideoTest, ALoadAnswersAfterItsDelayAtAFramesEnd) {
  auto video = Video();
  video->LoadAd({});
  EXPECT_EQ(video->state(), RewardedVideoState::Loading);
  Frames(3);
  EXPECT_FALSE(video->IsLoaded());
  EXPECT_TRUE(events_.empty());
  Frames(1);
  EXPECT_TRUE(video->IsLoaded());
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded"}));
  video->LoadAd({});  // a video loads once
  Frames(5);
  EXPECT_EQ(events_.size(), 1u);
  // The second LoadAd must not even start a request, which the event count alone would not show.
  EXPECT_EQ(ads_->local()->loadsStarted(), 1);
}

TEST_F(RewardedVideoTest, LoadsFailWhenToldToOrWithoutANetworkAndStaySpent) {
  const struct {
    const char* name;
    bool isLoadFailing;
    bool isOffline;
    const char* event;
  } rows[] = {
      {"told to fail", true, false, "failed: No fill"},
      {"offline", false, true, "failed: Network error"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows share one fixture, so events_ is emptied and both switches are set anew; the
    // offline row would otherwise still be told to fail.
    events_.clear();
    ads_->local()->settings().isLoadFailing = row.isLoadFailing;
    engine_->GetSystem<DeviceServiceSystem>()->local().isReachable = !row.isOffline;
    auto video = Video();
    video->LoadAd({});
    Frames(4);
    EXPECT_EQ(events_, (std::vector<std::string>{row.event}));
    EXPECT_EQ(video->state(), RewardedVideoState::Failed);
    video->Show();  // ignored: nothing shows, nothing is reported
    Frames(2);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(events_.size(), 1u);
  }
}

TEST_F(RewardedVideoTest, WatchedToTheEndTheRewardThenClosedArriveWhenThePlayerCloses) {
  auto video = LoadedVideo();
  // A scale other than 1 tells restoring the previous value apart from resetting to normal speed.
  engine_->time().timeScale = 0.95f;
  video->Show();
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(engine_->time().timeScale, 0);  // the game stands still behind the video
  EXPECT_EQ(Countdown(), "Reward in 1");
  // At 60 frames a second, 59 frames fall just short of the one-second length. The two after them
  // make 61, which leaves a frame to spare for rounding.
  Frames(59);
  EXPECT_TRUE(events_.empty());
  Frames(2);  // one real second has passed
  EXPECT_EQ(Countdown(), "Reward earned");
  Frames(30);
  EXPECT_TRUE(events_.empty());  // the video waits for the player; the game hears nothing meanwhile
  Close();
  Frames(1);
  EXPECT_EQ(events_, (std::vector<std::string>{"reward", "closed"}));
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_EQ(video->state(), RewardedVideoState::Closed);
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 0.95f);
}

TEST_F(RewardedVideoTest, ClosedBeforeTheEndOrWithTheRewardWithheldThereIsNoReward) {
  {
    SCOPED_TRACE("closed early with the button");
    auto video = LoadedVideo();
    video->Show();
    Frames(20);
    Close();
    // Together with the 20 frames before the close, this runs past the full second, so a countdown
    // still going after the close would show up as a reward.
    Frames(60);
    EXPECT_EQ(events_, (std::vector<std::string>{"closed"}));
  }
  {
    SCOPED_TRACE("closed early with the back key");
    events_.clear();
    auto video = LoadedVideo();
    video->Show();
    engine_->input().Press(Control::Back);
    Frames(62);
    EXPECT_EQ(events_, (std::vector<std::string>{"closed"}));
    EXPECT_EQ(Screen(), nullptr);
  }
  {
    SCOPED_TRACE("the network withholds the reward");
    events_.clear();
    // This setting stays in force for later videos of the same engine, so the case comes last.
    ASSERT_TRUE(ConfigureRewardedVideo(*ads_, "reward", "none").ok());
    auto video = LoadedVideo();
    video->Show();
    // Close is not called here: with no reward to earn, the video is expected to leave the screen
    // and report closed by itself once its second is over.
    Frames(62);
    EXPECT_EQ(events_, (std::vector<std::string>{"closed"}));
    EXPECT_EQ(Screen(), nullptr);
  }
}

TEST_F(RewardedVideoTest, AListenerMayDropItsVideoInsideItsOwnNotification) {
  auto video = LoadedVideo();
  RewardedVideo::Listener l;
  l.onClosed = [&] {
    // The handler holds the test's own pointer by reference, so this assignment gives up the
    // test's hold on the very video whose callback is running. Delivery has to survive that.
    video = ads_->service().CreateRewardedVideo("unit");  // the closed handler replaces the video
    video->LoadAd({});
    events_.push_back("replaced");
  };
  // This replaces the recording listener, so neither "loaded" nor "closed" is written from here
  // on.
  video->SetListener(std::move(l));
  video->Show();
  Close();
  Frames(1);
  EXPECT_EQ(events_, (std::vector<std::string>{"replaced"}));
  // At most two frames have passed since the replacement began loading, fewer than its delay. It
  // has no listener, so its answer later adds nothing to events_.
  EXPECT_EQ(video->state(), RewardedVideoState::Loading);
  // A dropped video's notifications are dropped with it.
  auto dropped = Video();
  dropped->LoadAd({});
  dropped.reset();
  Frames(5);
  EXPECT_EQ(events_.size(), 1u);
}

TEST_F(RewardedVideoTest, ConfigureRefusesUnknownSettingsAndBadValues) {
  // A copy, not a reference, so it keeps the old values to compare with after each refused call.
  const LocalAdsSettings before = ads_->local()->settings();
  const struct {
    const char* setting;
    // The numbers sit just outside the accepted ranges, "slow" is given a value it does not take,
    // and "volume" is an unknown name. A refused call must leave the settings as they were.
    const char* value;
  } bad[] = {{"load", "maybe"}, {"load", ""},      {"delay", "-1"}, {"delay", "3601"}, {"delay", "soon"},
             {"length", "0"},   {"length", "61"},  {"reward", "yes"}, {"slow", "2"},   {"volume", "3"}};
  for (const auto& b : bad) {
    EXPECT_FALSE(ConfigureRewardedVideo(*ads_, b.setting, b.value).ok()) << b.setting << " " << b.value;
    EXPECT_EQ(ads_->local()->settings().loadFrames, before.loadFrames);
    EXPECT_EQ(ads_->local()->settings().lengthSeconds, before.lengthSeconds);
    EXPECT_EQ(ads_->local()->settings().isLoadFailing, before.isLoadFailing);
    EXPECT_EQ(ads_->local()->settings().isRewardWithheld, before.isRewardWithheld);
  }
  ASSERT_TRUE(ConfigureRewardedVideo(*ads_, "slow").ok());
  // 600 frames are ten seconds at 60 frames a second.
  EXPECT_EQ(ads_->local()->settings().loadFrames, 600);
  ASSERT_TRUE(ConfigureRewardedVideo(*ads_, "length", "2.5").ok());
  EXPECT_FLOAT_EQ(ads_->local()->settings().lengthSeconds, 2.5f);
  ASSERT_TRUE(ConfigureRewardedVideo(*ads_, "load", "fail").ok());
  EXPECT_TRUE(ads_->local()->settings().isLoadFailing);
}

// The system holds any service by its interface: another kind (an SDK's, say) gets its answers
// delivered at the end of every frame like the local one, and the local-only settings refuse it.
TEST(ServiceSystem, HoldsAServiceOfAnyKindByItsInterface) {
  // The smallest service that satisfies the interface. It counts deliveries and creates no videos.
  struct OtherService : RewardedVideoService {
    int deliveries = 0;
    void DeliverDue() override { ++deliveries; }
    void Initialize(std::string_view) override {}
    bool IsInitialized() const override { return true; }
    std::shared_ptr<RewardedVideo> CreateRewardedVideo(std::string_view) override { return nullptr; }
  };
  EngineOptions quiet;
  quiet.echoLog = false;
  Engine engine(quiet);
  auto other = std::make_unique<OtherService>();
  // Taken before the move, which leaves `other` empty. The pointer stays good as long as the
  // engine keeps the system.
  OtherService* held = other.get();
  auto& system = engine.AddSystem(std::make_unique<RewardedVideoSystem>(std::move(other)));
  EXPECT_EQ(&system.service(), held);
  // local() is null for any other kind of service, so code that wants the local settings has to
  // check it first.
  EXPECT_EQ(system.local(), nullptr);
  engine.RunFrame(1.0 / 60);
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(held->deliveries, 2);
  const Status refused = ConfigureRewardedVideo(system, "load", "fail");
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("not the local one"), std::string::npos) << refused.error();
}

}  // namespace
}  // namespace orv::test
