/*
 * Routes a setting to the local service it names. ApplyServiceOptions splits each command-line
 * entry into words and passes them to ApplyServiceSetting, which scenarios call directly; that
 * picks the system and its configure function, and Apply runs them. An empty string means success
 * all the way up.
 */
#include "app/service_settings.h"

#include <sstream>

#include "platform/scene/engine.h"
#include "platform/services/device_service.h"
#include "platform/services/games_service_system.h"
#include "platform/services/rewarded_video_system.h"
#include "platform/services/store_system.h"

namespace orv {

namespace {

// The service's system, configured by `configure`; the message says what is missing or wrong.
template <class System, class Configure>
std::string Apply(Engine& engine, const char* name, const char* absent, Configure configure,
                  const std::string& setting, const std::string& value) {
  auto* system = engine.GetSystem<System>();
  // A service may be absent from a run, so this is reported as an ordinary failure.
  if (!system) return std::string("service ") + name + ": this run has " + absent;
  Status s = configure(*system, setting, value);
  return s.ok() ? std::string() : s.error();
}

}  // namespace

std::string ApplyServiceSetting(Engine& engine, const std::string& service, const std::string& setting,
                                const std::string& value) {
  if (service == "games")
    return Apply<GamesServiceSystem>(engine, "games", "no games service (it needs a data folder)",
                                     ConfigureGamesService, setting, value);
  if (service == "network")
    return Apply<DeviceServiceSystem>(engine, "network", "no device service", ConfigureNetwork, setting, value);
  if (service == "ads")
    return Apply<RewardedVideoSystem>(engine, "ads", "no rewarded-video service", ConfigureRewardedVideo, setting,
                                      value);
  if (service == "store")
    return Apply<StoreSystem>(engine, "store", "no store (it needs a data folder)", ConfigureStore, setting, value);
  return "service: expected games, ads, store or network, got \"" + service + "\"";
}

std::string ApplyServiceOptions(Engine& engine, const std::vector<std::string>& entries) {
  for (const auto& entry : entries) {
    std::istringstream words(entry);
    std::string service, setting, value;
    words >> service >> setting;
    // The value is the rest of the entry, inner spaces included: "games signin fail" gives games,
    // signin and fail. With two words it stays empty.
    std::getline(words >> std::ws, value);
    // Setting is read after service, so this one test also catches a blank entry.
    if (setting.empty()) return "--service \"" + entry + "\": expected \"<service> <setting> [value]\"";
    // Entries before the failing one stay applied.
    if (auto e = ApplyServiceSetting(engine, service, setting, value); !e.empty()) return "--service: " + e;
  }
  return {};
}

}  // namespace orv
