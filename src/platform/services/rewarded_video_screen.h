// RewardedVideoScreen: the local rewarded video as the player sees it — a full-screen overlay over
// everything (canvas sortOrder 1100), built from the template "Prefabs/Services/RewardedVideoScreen",
// with a countdown, a filling bar and a close button.
// Game time stands still while it shows, as it does on a phone while the video covers the game; the
// countdown runs in real time. When it reaches zero the reward is earned; the close button or the back
// key closes the video (before the end: without the reward), and only then does the game hear of the
// reward and the closing. Built by OpenRewardedVideoScreen.
#pragma once

#include <memory>

#include "platform/scene/component.h"

namespace orv {

class Engine;
class GameObject;
class LocalRewardedVideo;
class Text;
class RectTransform;
class TypeRegistry;

class RewardedVideoScreen : public Component {
 public:
  static constexpr const char* Template = "Prefabs/Services/RewardedVideoScreen";
  static constexpr const char* ScreenName = "RewardedVideoScreen";
  static constexpr const char* CloseButtonName = "RewardedVideoCloseButton";
  static constexpr const char* CountdownName = "RewardedVideoCountdown";

  // Set in the template; each may be left out.
  Ref<Text> countdownText;   // "Reward in n", then "Reward earned" (or "Video ended")
  Ref<Text> closeLabel;      // "SKIP", then "CLOSE"
  Ref<RectTransform> progressBar;  // its anchorMax.x fills from 0 to 1

  float remainingSeconds = 0;  // real seconds until the reward
  bool isRewardWithheld = false;

  // Closes the video (reports it closed; the reward only if it was earned) and removes the overlay.
  void Close();
  void Awake() override;
  void Update() override;

  // Before every frame's Update (RewardedVideoSystem): while a video shows it takes the frame's
  // presses, as a phone's video does, so nothing under it hears them; the back key closes it (with the
  // reward when it was earned). True when one was showing.
  static bool TakeControls(Engine& engine);

 private:
  friend GameObject* OpenRewardedVideoScreen(Engine&, LocalRewardedVideo&, float, bool);
  void ShowRemaining();

  std::weak_ptr<LocalRewardedVideo> video_;
  float lengthSeconds_ = 0;
  float previousTimeScale_ = 1;
  bool isClosed_ = false;
};

// Builds the overlay over the active scene for `video`, which is showing, and answers its root. When the
// template does not build (logged) the video closes at once, unwatched, and the answer is null.
GameObject* OpenRewardedVideoScreen(Engine& engine, LocalRewardedVideo& video, float lengthSeconds,
                                    bool isRewardWithheld);

void RegisterRewardedVideoScreen(TypeRegistry& registry);

}  // namespace orv
