// RewardedVideoService: what the game asks of a rewarded-video advertising service — initialise with an
// application id, create a rewarded video for an ad-unit id, load it, ask whether it is loaded, show it.
// A video reports loaded, failed to load, reward earned and closed through its listener, always on the
// game thread between frames, never inside the call. Held by RewardedVideoSystem.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orv {

// A plain ad request: no targeting, no keywords, no test devices.
struct AdRequest {};

// What the service grants a viewer; the game decides its own amounts and may ignore this.
struct AdReward {
  std::string type;
  double amount = 0;
};

enum class RewardedVideoState {
  Created,   // nothing asked yet
  Loading,
  Loaded,
  Failed,    // the load failed; the object is spent (create a new one to try again)
  Showing,
  Closed,    // shown and closed; the object is spent
};
const char* ToString(RewardedVideoState state);

class RewardedVideo {
 public:
  // Any entry may be empty. The video keeps the listener; callers that may be destroyed before the
  // video reports capture a weak reference to themselves.
  struct Listener {
    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onFailedToLoad;
    std::function<void(const AdReward&)> onUserEarnedReward;
    // The reward, when earned, arrives as the video closes, just before onClosed.
    std::function<void()> onClosed;
  };

  virtual ~RewardedVideo() = default;
  virtual const std::string& adUnitId() const = 0;
  virtual void SetListener(Listener listener) = 0;
  // From Created only; otherwise ignored (a warning says so).
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual RewardedVideoState state() const = 0;
  // Shows a loaded video over the game; otherwise ignored (a warning says so).
  virtual void Show() = 0;
};

class RewardedVideoService {
 public:
  virtual ~RewardedVideoService() = default;

  // Delivers the answers that are due, on the game's thread between frames; the service's engine system
  // calls it at the end of every frame, and no callback of the service runs at any other time.
  virtual void DeliverDue() = 0;
  // Once per run; later calls change nothing. Videos can be created before it; they load once it is done.
  virtual void Initialize(std::string_view appId) = 0;
  virtual bool IsInitialized() const = 0;
  // The caller owns the video; dropping it drops whatever it would still have reported.
  virtual std::shared_ptr<RewardedVideo> CreateRewardedVideo(std::string_view adUnitId) = 0;
};

}  // namespace orv
