// LocalRewardedVideoService: the rewarded-video service that works offline on any machine. A video
// "loads" a set number of frames after it is asked (failing while the network is unreachable or when
// told to), and "shows" as an overlay of ours (RewardedVideoScreen) that counts down to the reward;
// its notifications are queued and delivered by DeliverDue at the end of a frame.
// Owned by RewardedVideoSystem; it must outlive the videos it made and the Log it is given.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/completion_queue.h"
#include "platform/services/rewarded_video_service.h"

namespace orv {

class Log;
class LocalRewardedVideoService;

// How the local service behaves; scenarios and the command line change it (ConfigureRewardedVideo).
struct LocalAdsSettings {
  bool isLoadFailing = false;     // every load fails ("No fill")
  int loadFrames = 30;            // frames between a load and its answer
  float lengthSeconds = 5;        // real seconds a video plays before it grants the reward
  bool isRewardWithheld = false;  // a video that plays to its end closes by itself without a reward
};

class LocalRewardedVideo : public RewardedVideo, public std::enable_shared_from_this<LocalRewardedVideo> {
 public:
  LocalRewardedVideo(LocalRewardedVideoService& service, std::string adUnitId)
      : service_(service), adUnitId_(std::move(adUnitId)) {}

  // RewardedVideo.
  const std::string& adUnitId() const override { return adUnitId_; }
  void SetListener(Listener listener) override { listener_ = std::move(listener); }
  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override { return state_ == RewardedVideoState::Loaded; }
  RewardedVideoState state() const override { return state_; }
  void Show() override;

  // What the overlay reports while the video shows: the viewer watched to the end (the reward is
  // earned), and the video was closed (reports the reward when earned, then closed, at this frame's
  // end: the game hears of both when it comes back from the video). Ignored unless showing.
  void EarnReward();
  void Close();
  bool isRewardEarned() const { return isRewardEarned_; }

 private:
  friend class LocalRewardedVideoService;
  // Queues a listener call that is skipped when the video has been dropped by then.
  void Report(int delayFrames, std::function<void(LocalRewardedVideo&)> call);

  LocalRewardedVideoService& service_;
  std::string adUnitId_;
  Listener listener_;
  RewardedVideoState state_ = RewardedVideoState::Created;
  bool isRewardEarned_ = false;
};

class LocalRewardedVideoService : public RewardedVideoService {
 public:
  // The reward every local video grants (the game may pay its own amount).
  static constexpr const char* RewardType = "coins";
  static constexpr double RewardAmount = 5;

  explicit LocalRewardedVideoService(Log* log = nullptr) : queue_("Rewarded video", log), log_(log) {}

  // RewardedVideoService.
  void Initialize(std::string_view appId) override;
  bool IsInitialized() const override { return isInitialized_; }
  std::shared_ptr<RewardedVideo> CreateRewardedVideo(std::string_view adUnitId) override;

  // End of a frame: the notifications that are due, in the order they were made.
  void DeliverDue() override { queue_.DeliverDue(); }
  size_t pendingCount() const { return queue_.size(); }

  LocalAdsSettings& settings() { return settings_; }
  const std::string& appId() const { return appId_; }
  int loadsStarted() const { return loadsStarted_; }
  // Asked when a load answers; without one the network counts as reachable.
  void SetReachability(std::function<bool()> isReachable) { isReachable_ = std::move(isReachable); }
  // Who builds the overlay for a video being shown (RewardedVideoSystem). Without one a shown video
  // plays to its end at once: the reward (unless withheld) and closed arrive at this frame's end.
  void SetScreenPresenter(std::function<void(LocalRewardedVideo&)> presenter) { presenter_ = std::move(presenter); }

 private:
  friend class LocalRewardedVideo;
  void Warn(const std::string& line) const;

  CompletionQueue queue_;
  Log* log_;
  LocalAdsSettings settings_;
  std::string appId_;
  bool isInitialized_ = false;
  int loadsStarted_ = 0;
  std::function<bool()> isReachable_;
  std::function<void(LocalRewardedVideo&)> presenter_;
};

}  // namespace orv
