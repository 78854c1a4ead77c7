/*
 * Builds the local rewarded-video service, connects it to the engine and changes its settings from
 * text. Two callbacks let the service open its overlay and ask whether the network is reachable; a
 * third, given to the system, lets a showing video take the frame's controls.
 * ConfigureRewardedVideo writes straight into the service's settings, which the overlay callback
 * reads afresh for each video it shows.
 */
#include "platform/services/rewarded_video_system.h"

#include <string>

#include "platform/core/number_text.h"
#include "platform/scene/engine.h"
#include "platform/services/device_service.h"
#include "platform/services/rewarded_video_screen.h"

namespace orv {

RewardedVideoSystem& AddRewardedVideoService(Engine& engine) {
  if (auto* existing = engine.GetSystem<RewardedVideoSystem>()) return *existing;
  RegisterRewardedVideoScreen(engine.registry());
  auto service = std::make_unique<LocalRewardedVideoService>(&engine.log());
  // Taken before service is moved into the system: the pointer still addresses the same object
  // afterwards, while service itself is then null.
  LocalRewardedVideoService* s = service.get();
  s->SetScreenPresenter([&engine, s](LocalRewardedVideo& video) {
    OpenRewardedVideoScreen(engine, video, s->settings().lengthSeconds, s->settings().isRewardWithheld);
  });
  s->SetReachability([&engine] { return IsNetworkReachable(engine); });
  return engine.AddSystem(
      std::make_unique<RewardedVideoSystem>(std::move(service), [&engine] { RewardedVideoScreen::TakeControls(engine); }));
}

RewardedVideoService* FindRewardedVideoService(Engine& engine) {
  auto* system = engine.GetSystem<RewardedVideoSystem>();
  return system ? &system->service() : nullptr;
}

Status ConfigureRewardedVideo(RewardedVideoSystem& system, std::string_view setting, std::string_view value) {
  LocalRewardedVideoService* local = system.local();
  if (!local) return Status::Fail("service ads: the rewarded-video service is not the local one");
  LocalAdsSettings& s = local->settings();
  const std::string what = "service ads " + std::string(setting);
  if (setting == "load") {
    if (value != "ok" && value != "fail") return Status::Fail(what + ": expected ok or fail");
    s.isLoadFailing = value == "fail";
    return Status::Ok();
  }
  // "slow" takes no value; given one, it falls through to the unknown-setting failure at the end.
  if (setting == "slow" && value.empty()) {
    s.loadFrames = 600;
    return Status::Ok();
  }
  if (setting == "delay") return SetDelayFrames(what, value, 3600, s.loadFrames);
  if (setting == "length") {
    float seconds = 0;
    // The range is tested as a negated whole, so a NaN, for which both comparisons are false,
    // would be refused as well.
    if (!ParseWhole(value, seconds) || !(seconds >= 0.1f && seconds <= 60))
      return Status::Fail(what + ": expected seconds from 0.1 to 60");
    s.lengthSeconds = seconds;
    return Status::Ok();
  }
  if (setting == "reward") {
    if (value != "ok" && value != "none") return Status::Fail(what + ": expected ok or none");
    s.isRewardWithheld = value == "none";
    return Status::Ok();
  }
  return Status::Fail("service ads: unknown setting \"" + std::string(setting) + "\" (load, delay, slow, length, reward)");
}

}  // namespace orv
