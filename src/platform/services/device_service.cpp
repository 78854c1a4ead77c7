#include "platform/services/device_service.h"

#include "platform/scene/engine.h"

namespace orv {

void LocalDeviceService::OpenUrl(std::string_view url) {
  // A link is only ever shown to the player's browser: refuse anything that could name a file or a
  // program instead of a web page.
  if (!(url.starts_with("https://") || url.starts_with("http://"))) {
    engine_.log().Warning("Device: refused to open \"" + std::string(url) + "\" (not an http(s) link)");
    return;
  }
  openedLinks.emplace_back(url);
  engine_.log().Info("Device: open link " + std::string(url));
}

void LocalDeviceService::Quit() {
  isQuitRequested = true;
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
  if (auto* existing = engine.GetSystem<DeviceServiceSystem>()) return *existing;
  return engine.AddSystem(std::make_unique<DeviceServiceSystem>(engine));
}

Status ConfigureNetwork(DeviceServiceSystem& system, std::string_view setting, std::string_view value) {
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
