// RewardedVideoSystem: the engine system that holds the rewarded-video service (ServiceSystem). Game
// code reaches the service with FindRewardedVideoService(engine). Added by RegisterServices.
#pragma once

#include <memory>
#include <string_view>

#include "platform/core/result.h"
#include "platform/services/local_rewarded_video_service.h"
#include "platform/services/service_system.h"

namespace orv {

class Engine;

using RewardedVideoSystem = ServiceSystem<RewardedVideoService, LocalRewardedVideoService>;

// Adds the system with the local service (and registers its screen's type) once; returns it. Its videos
// show as overlays built in `engine`; loads fail while the engine's device service reports no network.
// Needs no data folder.
RewardedVideoSystem& AddRewardedVideoService(Engine& engine);
// The engine's rewarded-video service, or null when the run has none (game code then does nothing).
RewardedVideoService* FindRewardedVideoService(Engine& engine);

// `service ads <setting> [value]` of a scenario and --service "ads ...":
//   load ok|fail        whether loads succeed (answered at delivery, so also for loads under way)
//   delay N             frames a load takes, 0 to 3600 (for loads from now on); "slow" is delay 600
//   slow                the same as delay 600
//   length S            real seconds a video plays before its reward, 0.1 to 60 (for videos shown from now on)
//   reward ok|none      none: a video that plays to its end closes without a reward
// Fails, changing nothing, on an unknown setting or a bad value, with a message saying which, and when
// the service is not the local one.
Status ConfigureRewardedVideo(RewardedVideoSystem& system, std::string_view setting, std::string_view value = {});

}  // namespace orv
