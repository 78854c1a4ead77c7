/*
 * Takes a rewarded video from created through loading and showing to closed, with no ad network
 * behind it. LoadAd, Show and Close check the current state and move it on, while listener calls
 * go through Report into the service's queue and arrive with its DeliverDue. The videos share the
 * service's settings, presenter and reachability check. Show needs a load that has already
 * succeeded.
 */
#include "platform/services/local_rewarded_video_service.h"

#include "platform/core/log.h"

namespace orv {

const char* ToString(RewardedVideoState state) {
  switch (state) {
    case RewardedVideoState::Created: return "created";
    case RewardedVideoState::Loading: return "loading";
    case RewardedVideoState::Loaded: return "loaded";
    case RewardedVideoState::Failed: return "failed";
    case RewardedVideoState::Showing: return "showing";
    case RewardedVideoState::Closed: return "closed";
  }
  return "unknown";
}

void LocalRewardedVideoService::Warn(const std::string& line) const {
  if (log_) log_->Warning("Rewarded video: " + line);
}

void LocalRewardedVideoService::Initialize(std::string_view appId) {
  if (isInitialized_) return;
  isInitialized_ = true;
  appId_ = std::string(appId);
}

std::shared_ptr<RewardedVideo> LocalRewardedVideoService::CreateRewardedVideo(std::string_view adUnitId) {
  return std::make_shared<LocalRewardedVideo>(*this, std::string(adUnitId));
}

// The queued call holds the video weakly, so a pending notification does not keep a dropped video
// alive. The video must be owned by a shared_ptr, as CreateRewardedVideo makes it: otherwise
// weak_from_this is empty and the call is skipped.
void LocalRewardedVideo::Report(int delayFrames, std::function<void(LocalRewardedVideo&)> call) {
  service_.queue_.Enqueue(delayFrames, [weak = weak_from_this(), call = std::move(call)] {
    // Held for the call: a listener that drops its video (the closed handler makes a new one) must not
    // free the video while its own notification runs.
    if (auto self = weak.lock()) call(*self);
  });
}

void LocalRewardedVideo::LoadAd(const AdRequest&) {
  // One video loads once: nothing sets the state back to Created, so after Failed or Closed a new
  // video is needed.
  if (state_ != RewardedVideoState::Created) {
    service_.Warn(std::string("load of a video that is ") + ToString(state_) + " ignored");
    return;
  }
  state_ = RewardedVideoState::Loading;
  ++service_.loadsStarted_;
  Report(service_.settings_.loadFrames, [](LocalRewardedVideo& v) {
    if (v.state_ != RewardedVideoState::Loading) return;
    const bool isReachable = !v.service_.isReachable_ || v.service_.isReachable_();
    if (v.service_.settings_.isLoadFailing || !isReachable) {
      v.state_ = RewardedVideoState::Failed;
      // An unreachable network takes precedence: with isLoadFailing also set, the error is still
      // "Network error".
      const std::string error = isReachable ? "No fill" : "Network error";
      v.service_.Warn("load failed: " + error);
      if (v.listener_.onFailedToLoad) v.listener_.onFailedToLoad(error);
      return;
    }
    v.state_ = RewardedVideoState::Loaded;
    if (v.listener_.onLoaded) v.listener_.onLoaded();
  });
}

void LocalRewardedVideo::Show() {
  if (state_ != RewardedVideoState::Loaded) {
    service_.Warn(std::string("show of a video that is ") + ToString(state_) + " ignored");
    return;
  }
  state_ = RewardedVideoState::Showing;
  // The state is already Showing here, so a presenter may call EarnReward and Close before it
  // returns.
  if (service_.presenter_) {
    service_.presenter_(*this);
    return;
  }
  if (!service_.settings_.isRewardWithheld) EarnReward();
  Close();
}

void LocalRewardedVideo::EarnReward() {
  if (state_ == RewardedVideoState::Showing) isRewardEarned_ = true;
}

void LocalRewardedVideo::Close() {
  if (state_ != RewardedVideoState::Showing) return;
  state_ = RewardedVideoState::Closed;
  // On a phone the game does not run while the video covers it: it hears of the reward when it comes
  // back, just before it hears that the video closed.
  if (isRewardEarned_)
    Report(0, [](LocalRewardedVideo& v) {
      if (v.listener_.onUserEarnedReward)
        v.listener_.onUserEarnedReward({LocalRewardedVideoService::RewardType, LocalRewardedVideoService::RewardAmount});
    });
  // Queued after the reward with the same delay, so it runs second. The other way round, a closed
  // handler that drops the video would lose the reward call.
  Report(0, [](LocalRewardedVideo& v) {
    if (v.listener_.onClosed) v.listener_.onClosed();
  });
}

}  // namespace orv
