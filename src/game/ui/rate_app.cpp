#include "game/ui/rate_app.h"

#include "platform/scene/engine.h"
#include "platform/services/device_service.h"
#include "platform/storage/storage_service.h"

namespace orv {

void RateApp::RateAppButton() {
  std::string link = ANDROID_RATE_URL;
  if (link.empty()) {
    auto* storage = engine().GetSystem<StorageService>();
    auto stored = storage ? storage->buildSettings().GetString("storeLink") : Result<std::string>::Fail("no build settings");
    if (!stored.ok()) {
      log().Error("RateApp: no store link: " + stored.error());
      return;
    }
    link = stored.value();
  }
  if (DeviceService* device = FindDeviceService(engine())) device->OpenUrl(link);
}

}  // namespace orv
