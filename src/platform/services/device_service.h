// DeviceService: what the game asks of the phone itself — network reachability, a short vibration,
// opening a link in the browser, quitting. LocalDeviceService answers on any machine and remembers
// what was asked, for tests and scenarios; DeviceServiceSystem holds it on the engine.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/scene/engine_system.h"

namespace orv {

class Engine;

class DeviceService {
 public:
  virtual ~DeviceService() = default;
  virtual bool IsNetworkReachable() const = 0;
  virtual void Vibrate() = 0;
  // Links come from the build settings: web pages (http, https), the store apps (market, itms-apps)
  // and the game's own scheme (orvalen); anything else is refused and logged.
  virtual void OpenUrl(std::string_view url) = 0;
  // Closes the app at the end of this frame.
  virtual void Quit() = 0;
};

class LocalDeviceService : public DeviceService {
 public:
  explicit LocalDeviceService(Engine& engine) : engine_(engine) {}

  bool IsNetworkReachable() const override { return isReachable; }
  void Vibrate() override { ++vibrations; }
  void OpenUrl(std::string_view url) override;
  void Quit() override;

  bool isReachable = true;
  int vibrations = 0;
  std::vector<std::string> openedLinks;  // in the order they were opened
  bool isQuitRequested = false;

 private:
  Engine& engine_;
};

class DeviceServiceSystem : public EngineSystem {
 public:
  explicit DeviceServiceSystem(Engine& engine) : service_(engine) {}
  DeviceService& service() { return service_; }
  LocalDeviceService& local() { return service_; }

 private:
  LocalDeviceService service_;
};

// The engine's device service, or null when the run has none (game code then does nothing).
DeviceService* FindDeviceService(Engine& engine);
// Whether the device reports a network; a run without a device service counts as online.
bool IsNetworkReachable(Engine& engine);
// Adds the system once; returns it.
DeviceServiceSystem& AddDeviceService(Engine& engine);

// `service network <setting>` of a scenario and --offline:
//   offline [true|false]   the network is unreachable (no value means true)
//   online                 the network is reachable again
Status ConfigureNetwork(DeviceServiceSystem& system, std::string_view setting, std::string_view value = {});

}  // namespace orv
