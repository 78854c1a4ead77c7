/*
 * Records what the game asks of the device instead of carrying it out: an accepted link goes into
 * openedLinks and the log, and a quit sets a flag and asks the engine to stop. The free functions
 * below find or add the engine system that holds this service. ConfigureNetwork flips the
 * isReachable flag that later reachability queries read.
 */
#include "platform/services/device_service.h"

#include "platform/scene/engine.h"

namespace orv {

namespace {

// The link kinds a game opens: web pages, the phones' store apps, and this game's own placeholder
// links. Anything else (a file, a path, a script) could make "open a link" run or show something else.
bool IsOpenableLink(std::string_view url) {
  for (std::string_view scheme : {"https://", "http://", "market://", "itms-apps://", "orvalen://"})
    if (url.starts_with(scheme) && url.size() > scheme.size()) return true;
  return false;
}

}  // namespace

void LocalDeviceService::OpenUrl(std::string_view url) {
  if (!IsOpenableLink(url)) {
    engine_.log().Warning("Device: refused to open \"" + std::string(url) + "\" (not a web or store link)");
    return;
  }
  openedLinks.emplace_back(url);
  engine_.log().Info("Device: open link " + std::string(url));
}

void LocalDeviceService::Quit() {
  isQuitRequested = true;
  engine_.log().Info("Device: quit requested");
  engine_.RequestQuit();
}

DeviceService* FindDeviceService(Engine& engine) {
  auto* system = engine.GetSystem<DeviceServiceSystem>();
  return system ? &system->service() : nullptr;
}

bool IsNetworkReachable(Engine& engine) {
  DeviceService* device = FindDeviceService(engine);
  return !device || device->IsNetworkReachable();
}

DeviceServiceSystem& AddDeviceService(Engine& engine) {
  // Returning the system already there keeps its recorded links, vibration count and network
  // setting through a second call.
  if (auto* existing = engine.GetSystem<DeviceServiceSystem>()) return *existing;
  return engine.AddSystem(std::make_unique<DeviceServiceSystem>(engine));
}

Status ConfigureNetwork(DeviceServiceSystem& system, std::string_view setting, std::string_view value) {
  // "online" takes no value; with one it matches neither branch and ends in the failure at the
  // bottom, leaving isReachable as it was.
  if (setting == "online" && value.empty()) {
    system.local().isReachable = true;
    return Status::Ok();
  }
  if (setting == "offline") {
    if (value.empty() || value == "true") {
      system.local().isReachable = false;
      return Status::Ok();
    }
    if (value == "false") {
      system.local().isReachable = true;
      return Status::Ok();
    }
    return Status::Fail("network offline: expected true or false, got \"" + std::string(value) + "\"");
  }
  return Status::Fail("network: expected offline [true|false] or online, got \"" + std::string(setting) + "\"");
}

}  // namespace orv
