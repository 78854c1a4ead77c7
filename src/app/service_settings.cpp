#include "app/service_settings.h"

#include <sstream>

#include "platform/scene/engine.h"
#include "platform/services/device_service.h"
#include "platform/services/games_service_system.h"
#include "platform/services/rewarded_video_system.h"
#include "platform/services/store_system.h"

namespace orv {

std::string ApplyServiceSetting(Engine& engine, const std::string& service, const std::string& setting,
                                const std::string& value) {
  if (service == "games") {
    auto* games = engine.GetSystem<GamesServiceSystem>();
    if (!games) return "service games: this run has no games service (it needs a data folder)";
    Status s = ConfigureGamesService(*games, setting, value);
    return s.ok() ? std::string() : s.error();
  }
  if (service == "network") {
    auto* device = engine.GetSystem<DeviceServiceSystem>();
    if (!device) return "service network: this run has no device service";
    Status s = ConfigureNetwork(*device, setting, value);
    return s.ok() ? std::string() : s.error();
  }
  if (service == "ads") {
    auto* ads = engine.GetSystem<RewardedVideoSystem>();
    if (!ads) return "service ads: this run has no rewarded-video service";
    Status s = ConfigureRewardedVideo(*ads, setting, value);
    return s.ok() ? std::string() : s.error();
  }
  if (service == "store") {
    auto* store = engine.GetSystem<StoreSystem>();
    if (!store) return "service store: this run has no store (it needs a data folder)";
    Status s = ConfigureStore(*store, setting, value);
    return s.ok() ? std::string() : s.error();
  }
  return "service: expected games, ads, store or network, got \"" + service + "\"";
}

std::string ApplyServiceOptions(Engine& engine, const std::vector<std::string>& entries) {
  for (const auto& entry : entries) {
    std::istringstream words(entry);
    std::string service, setting, value;
    words >> service >> setting;
    std::getline(words >> std::ws, value);
    if (setting.empty()) return "--service \"" + entry + "\": expected \"<service> <setting> [value]\"";
    if (auto e = ApplyServiceSetting(engine, service, setting, value); !e.empty()) return "--service: " + e;
  }
  return {};
}

}  // namespace orv
