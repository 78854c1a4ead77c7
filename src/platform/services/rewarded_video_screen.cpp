/*
 * Runs the rewarded video's overlay from opening to closing. OpenRewardedVideoScreen fills in the
 * instantiated component and stops game time; Update then counts down and tells the video when the
 * reward is earned; Close tells the video, gives game time back and destroys the overlay. The
 * screen holds its video only weakly, so each call to it is skipped once the video is gone.
 */
#include "platform/services/rewarded_video_screen.h"

#include <cmath>
#include <string>

#include "platform/scene/engine.h"
#include "platform/scene/type_registry.h"
#include "platform/services/local_rewarded_video_service.h"
#include "platform/services/rewarded_video_system.h"
#include "platform/services/service_screen.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace orv {

void RewardedVideoScreen::ShowRemaining() {
  // The last frame usually carries remainingSeconds below zero; the clamp keeps the bar from
  // passing 1.
  const float shown = std::max(0.0f, remainingSeconds);
  // The count rounds up, so 4.2 seconds left reads 5 and "Reward in 0" never shows.
  if (countdownText)
    countdownText->SetText(shown > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(shown)))
                        : isRewardWithheld ? "Video ended" : "Reward earned");
  if (closeLabel) closeLabel->SetText(shown > 0 ? "SKIP" : "CLOSE");
  // With 5 of 20 seconds left the bar stands at 1 - 5 / 20 = 0.75. The length check keeps a zero
  // length from being divided by.
  if (progressBar && lengthSeconds_ > 0) progressBar->anchorMax.x = 1 - shown / lengthSeconds_;
}

void RewardedVideoScreen::Update() {
  // Once the countdown has run out later frames stop here, so EarnReward is called once.
  if (isClosed_ || remainingSeconds <= 0) return;
  remainingSeconds -= time().unscaledDeltaTime;
  if (remainingSeconds <= 0) {
    if (isRewardWithheld) {
      ShowRemaining();
      return Close();  // the video network ends it without the reward
    }
    if (auto video = video_.lock()) video->EarnReward();
  }
  ShowRemaining();
}

void RewardedVideoScreen::Awake() { AddOpenScreen<RewardedVideoSystem>(*this); }

bool RewardedVideoScreen::TakeControls(Engine& engine) {
  RewardedVideoScreen* showing = nullptr;
  // With several screens open, the last opened one that is not yet closed gets the back key.
  for (RewardedVideoScreen* screen : FindOpenScreens<RewardedVideoScreen, RewardedVideoSystem>(engine))
    if (!screen->isClosed_) showing = screen;
  if (!showing) return false;
  TakeScreenControls(engine, [&] { showing->Close(); });
  return true;
}

void RewardedVideoScreen::Close() {
  if (isClosed_) return;
  // Set before the video is told, so a Close reached again from that call does nothing.
  isClosed_ = true;
  if (auto video = video_.lock()) video->Close();
  // Give game time back unless something else changed it while the video showed.
  if (mutableTime().timeScale == 0) mutableTime().timeScale = previousTimeScale_;
  gameObject().SetActive(false);
  engine().Destroy(&gameObject());
}

GameObject* OpenRewardedVideoScreen(Engine& engine, LocalRewardedVideo& video, float lengthSeconds,
                                    bool isRewardWithheld) {
  GameObject* root = InstantiateServiceScreen(engine, RewardedVideoScreen::Template);
  RewardedVideoScreen* screen = root ? root->GetComponent<RewardedVideoScreen>() : nullptr;
  if (!screen) {
    // Nothing to watch: the video ends at once, as one the network cuts short (no reward).
    if (root) engine.Destroy(root);
    engine.log().Error(std::string("Rewarded video: ") + RewardedVideoScreen::Template +
                       " has no RewardedVideoScreen; the video closes unwatched");
    video.Close();
    return nullptr;
  }
  root->SetName(RewardedVideoScreen::ScreenName);
  // Needs the video to be owned by a shared_ptr; otherwise video_ stays empty and neither the
  // reward nor the closing is reported.
  screen->video_ = video.weak_from_this();
  screen->lengthSeconds_ = lengthSeconds;
  screen->remainingSeconds = lengthSeconds;
  screen->isRewardWithheld = isRewardWithheld;
  // Must be read before the scale is zeroed below. A game already standing at 0 gets 0 back on
  // closing and so stays paused.
  screen->previousTimeScale_ = engine.time().timeScale;
  engine.time().timeScale = 0;
  screen->ShowRemaining();
  return root;
}

void RegisterRewardedVideoScreen(TypeRegistry& registry) {
  if (registry.Find("RewardedVideoScreen")) return;
  registry.Register<RewardedVideoScreen>("RewardedVideoScreen")
      .Field("countdownText", &RewardedVideoScreen::countdownText)
      .Field("closeLabel", &RewardedVideoScreen::closeLabel)
      .Field("progressBar", &RewardedVideoScreen::progressBar)
      .State("remainingSeconds", &RewardedVideoScreen::remainingSeconds)
      .Operation("Close", &RewardedVideoScreen::Close);
}

}  // namespace orv
