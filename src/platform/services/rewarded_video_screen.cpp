#include "platform/services/rewarded_video_screen.h"

#include <cmath>
#include <string>

#include "platform/scene/engine.h"
#include "platform/services/local_rewarded_video_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace orv {

namespace {

RectTransform& Place(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
  auto& rt = o.AddComponent<RectTransform>();
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  rt.pivot = {0.5f, 0.5f};
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return rt;
}

Image& Fill(Engine& engine, GameObject& parent, const std::string& name, Color color) {
  GameObject& o = engine.CreateObject(name, &parent.transform());
  Place(o, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto& image = o.AddComponent<Image>();
  image.color = color;
  return image;
}

Text& Label(Engine& engine, GameObject& parent, const std::string& name, const std::string& text, Vec2 position,
            Vec2 size, int fontSize) {
  GameObject& o = engine.CreateObject(name, &parent.transform());
  Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  auto& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = {1, 0.95f, 0.87f, 1};
  return t;
}

}  // namespace

void RewardedVideoScreen::ShowRemaining() {
  const float shown = std::max(0.0f, remainingSeconds);
  if (countdown_)
    countdown_->SetText(shown > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(shown)))
                        : isRewardWithheld ? "Video ended" : "Reward earned");
  if (closeLabel_) closeLabel_->SetText(shown > 0 ? "SKIP" : "CLOSE");
  if (bar_ && lengthSeconds_ > 0) bar_->anchorMax.x = 1 - shown / lengthSeconds_;
}

void RewardedVideoScreen::Update() {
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

bool RewardedVideoScreen::TakeControls(Engine& engine) {
  RewardedVideoScreen* showing = nullptr;
  for (RewardedVideoScreen* screen : engine.FindObjectsOfType<RewardedVideoScreen>())
    if (!screen->isClosed_) showing = screen;
  if (!showing) return false;
  InputState& input = engine.input();
  if (input.GetDown(Control::Back)) showing->Close();
  input.ConsumeDown();
  return true;
}

void RewardedVideoScreen::Close() {
  if (isClosed_) return;
  isClosed_ = true;
  if (auto video = video_.lock()) video->Close();
  // Give game time back unless something else changed it while the video showed.
  if (mutableTime().timeScale == 0) mutableTime().timeScale = previousTimeScale_;
  gameObject().SetActive(false);
  engine().Destroy(&gameObject());
}

GameObject& OpenRewardedVideoScreen(Engine& engine, LocalRewardedVideo& video, float lengthSeconds,
                                    bool isRewardWithheld) {
  GameObject& root = engine.CreateObject(RewardedVideoScreen::ScreenName);
  root.AddComponent<Canvas>().sortOrder = RewardedVideoScreen::SortOrder;
  auto& screen = root.AddComponent<RewardedVideoScreen>();
  screen.video_ = video.weak_from_this();
  screen.lengthSeconds_ = lengthSeconds;
  screen.remainingSeconds = lengthSeconds;
  screen.isRewardWithheld = isRewardWithheld;
  screen.previousTimeScale_ = engine.time().timeScale;
  engine.time().timeScale = 0;

  // The black layer takes every press, so nothing under the video can be touched while it plays.
  Fill(engine, root, "Dim", {0, 0, 0, 1}).raycastTarget = true;

  // The "video": a dusk sky with a glowing sun, drawn from plain shapes.
  GameObject& frame = engine.CreateObject("VideoFrame", &root.transform());
  Place(frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {1500, 760});
  auto& frameImage = frame.AddComponent<Image>();
  frameImage.color = {0.35f, 0.17f, 0.32f, 1};
  frameImage.cornerRadius = 36;
  GameObject& sun = engine.CreateObject("VideoSun", &frame.transform());
  Place(sun, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {300, 300});
  auto& sunImage = sun.AddComponent<Image>();
  sunImage.color = {1, 0.85f, 0.63f, 1};
  sunImage.cornerRadius = 150;
  Label(engine, frame, "VideoTitle", "Rewarded video", {0, 290}, {1200, 110}, 78).bold = true;
  Label(engine, frame, "VideoHint", "Watch to the end to earn your reward", {0, -200}, {1300, 80}, 44);

  GameObject& track = engine.CreateObject("VideoProgress", &frame.transform());
  Place(track, {0.5f, 0}, {0.5f, 0}, {0, 60}, {1300, 24});
  auto& trackImage = track.AddComponent<Image>();
  trackImage.color = {0, 0, 0, 0.45f};
  trackImage.cornerRadius = 12;
  GameObject& bar = engine.CreateObject("VideoProgressBar", &track.transform());
  auto& barRect = Place(bar, {0, 0}, {0, 1}, {0, 0}, {0, 0});
  barRect.pivot = {0, 0.5f};
  auto& barImage = bar.AddComponent<Image>();
  barImage.color = {1, 0.81f, 0.49f, 1};
  barImage.cornerRadius = 12;
  screen.bar_.Reset(&barRect);

  screen.countdown_.Reset(&Label(engine, root, RewardedVideoScreen::CountdownName, "", {-250, -420}, {700, 90}, 52));

  GameObject& close = engine.CreateObject(RewardedVideoScreen::CloseButtonName, &root.transform());
  Place(close, {0.5f, 0.5f}, {0.5f, 0.5f}, {420, -420}, {340, 110});
  auto& closeImage = close.AddComponent<Image>();
  closeImage.color = {1, 1, 1, 0.18f};
  closeImage.cornerRadius = 55;
  auto& button = close.AddComponent<Button>();
  button.onClick.push_back(UIAction::Call(root, "RewardedVideoScreen", "Close"));
  GameObject& closeLabel = engine.CreateObject("Label", &close.transform());
  Place(closeLabel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto& closeText = closeLabel.AddComponent<Text>();
  closeText.fontSize = 50;
  closeText.bold = true;
  screen.closeLabel_.Reset(&closeText);
  screen.ShowRemaining();
  return root;
}

void RegisterRewardedVideoScreen(TypeRegistry& registry) {
  registry.Register<RewardedVideoScreen>("RewardedVideoScreen")
      .State("remainingSeconds", &RewardedVideoScreen::remainingSeconds)
      .Operation("Close", &RewardedVideoScreen::Close);
}

}  // namespace orv
